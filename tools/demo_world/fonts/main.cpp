// Writes the demo data's font files into the folder named on the command
// line:
//   keld_demo_fonts DIR
#include <iostream>
#include <string>

#include "tools/demo_world/fonts/demo_fonts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: keld_demo_fonts DIR\n";
        return 2;
    }
    std::string error;
    if (!demo::WriteDemoFonts(argv[1], error)) {
        std::cerr << "keld_demo_fonts: " << error << '\n';
        return 1;
    }
    return 0;
}
