# The two builds CI makes, configured alike wherever they are made; sourced
# by tools/test.sh and tools/fuzz.sh from the repository's folder.
#
# build/test: Clang with AddressSanitizer and UndefinedBehaviorSanitizer
# (-O1, line tables only), every library also instrumented for libFuzzer;
# production code under the strict warnings as errors; every test program
# and every fuzz target. The tests and the fuzz targets run the same
# objects.
configure_test_build() {
  cmake -S . -B build/test -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DKELD_FUZZ=ON -DKELD_TESTS=ON -DKELD_BENCH=OFF -DKELD_STRICT=ON \
    >/dev/null
}

# build/strict: GCC, the production code alone under the strict warnings as
# errors, at -O1 (where GCC's flow-based warnings work, as in a sanitizer
# build) with neither sanitizers nor debug information: nothing runs it.
configure_strict_build() {
  cmake -S . -B build/strict -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-O1 -DCMAKE_CXX_FLAGS_DEBUG=-O1 \
    -DKELD_TESTS=OFF -DKELD_BENCH=OFF -DKELD_STRICT=ON >/dev/null
}
