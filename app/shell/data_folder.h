#pragma once
// Where the game's data files are: the folder the `--data DIR` option names,
// else the KELD_DATA environment variable, else the demo data set that the
// build writes (build/demo_data). Empty option and variable values count as
// not given.

#include <filesystem>
#include <string_view>

// `option`: the value of --data, empty when the option was not given.
std::filesystem::path FindDataFolder(std::string_view option);
// The demo data folder of this build.
std::filesystem::path BuiltDemoDataFolder();
