// Writes the demo data's pictures into the folder named on the command
// line, with a portrait for each person of the demo world:
//   keld_demo_pictures DIR
#include <iostream>
#include <string>

#include "tools/demo_world/demo_world.h"
#include "tools/demo_world/pictures/demo_pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: keld_demo_pictures DIR\n";
        return 2;
    }
    std::string error;
    if (!demo::WriteDemoPictures(argv[1], demo::DemoWorldShape{}.persons, error)) {
        std::cerr << "keld_demo_pictures: " << error << '\n';
        return 1;
    }
    return 0;
}
