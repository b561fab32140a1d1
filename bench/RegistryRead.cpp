// Reading a settings file of many values: the cost should grow in step with the file.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/kernel/RegistryText.h"

namespace {

std::string FileOf(int values) {
    std::string text =
        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n";
    for (int i = 0; i < values; ++i) text += "\"value" + std::to_string(i) + "\"=dword:00000001\n";
    return text;
}

void ParseValues(benchmark::State& state) {
    const std::string file = FileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kernel::registry::ParseRegistryFile(file));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseValues)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(80000)
    ->Arg(320000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
