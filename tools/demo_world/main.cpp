// Writes the demo data set into the folder named on the command line:
//   keld_demo_world DIR
#include <iostream>
#include <string>

#include "tools/demo_world/demo_media.h"
#include "tools/demo_world/demo_saves.h"
#include "tools/demo_world/demo_tutorials.h"
#include "tools/demo_world/demo_world.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: keld_demo_world DIR\n";
        return 2;
    }
    std::string error;
    if (!demo::WriteDemoData(argv[1], demo::DemoShape(), error) ||
        !demo::WriteDemoSave(argv[1], error) || !demo::WriteDemoTutorials(argv[1], error) ||
        !demo::WriteDemoMedia(argv[1], demo::DemoMediaShape(), error)) {
        std::cerr << "keld_demo_world: " << error << '\n';
        return 1;
    }
    return 0;
}
