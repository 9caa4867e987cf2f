// The machine's limit as a whole process, timed by cli_bench.sh beside
// `kelvarin-cli scan`: one readdir pass plus one fstatat per entry on THREADS
// stat threads. Prints the count and the bytes of the plain files.
//   limit_reference DIR THREADS

#include <cstdio>
#include <cstdlib>

#include "limit_pass.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: limit_reference DIR THREADS\n");
        return 2;
    }
    const kelvarin::bench::LimitTally tally = kelvarin::bench::LimitPass(argv[1], std::atoi(argv[2]));
    if (!tally.read) {
        std::perror(argv[1]);
        return 2;
    }
    std::printf("%lld files, %lld bytes\n", static_cast<long long>(tally.files), static_cast<long long>(tally.bytes));
    return 0;
}
