// Writes a small measurement file of a type-4.1 logger, for the real-window
// test to open: write_measurement_file PATH
#include "MeasurementFiles.h"

#include <cstdio>
#include <fstream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_measurement_file PATH\n");
        return 2;
    }
    const std::string file = data_tests::Mv2File(0x41, data_tests::Image41({40, 41, 43, 44, 42, 41}));
    std::ofstream out(argv[1], std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "write_measurement_file: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
