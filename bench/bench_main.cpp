#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    // Reports are laid out with fonts and opened in their windows; script/bench runs it offscreen.
    QApplication app(argc, argv);
    // The shipped leagues the lines import reads its seasons' codes with are beside the programs.
    if (!qEnvironmentVariableIsSet("KELVARO_DATA_DIR"))
        qputenv("KELVARO_DATA_DIR", KELVARO_BIN_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
