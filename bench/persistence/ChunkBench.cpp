/*
 * Times writing and reading a saved chunk in memory: encoding plus gzip one way, decompressing
 * plus decoding the other, each beside gzip alone. The terrain is loaded from its template before
 * any timing loop starts, and the content's buffer is reused from one iteration to the next.
 */
#include "world/TemplateTerrain.h"

#include <benchmark/benchmark.h>

// Each figure's baseline is the bare compressor on the same bytes. The disk is left out of both.
namespace Quorvale {
namespace {

constexpr int ForestChunk = 2080;

SaveBytes Content()
{
    SaveBytes content;
    ChunkSerializer::Encode(TemplateTerrain(ForestChunk), content);
    return content;
}

void EncodeAndCompress(benchmark::State& state)
{
    const ChunkRecord chunk = TemplateTerrain(ForestChunk);
    SaveBytes content;
    for (auto _ : state) {
        ChunkSerializer::Encode(chunk, content);
        benchmark::DoNotOptimize(Engine::Gzip::Compress(content));
    }
}

void Compress(benchmark::State& state)
{
    const SaveBytes content = Content();
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Gzip::Compress(content));
}

// One body serves both figures, so that they differ by the decode alone: under the goal of 1.5 in
// bench/main.cpp, decoding may add half of the decompression's time.
void Decompress(benchmark::State& state, bool decode)
{
    SaveBytes content = Content();
    const SaveBytes stream = Engine::Gzip::Compress(content);
    ChunkRecord chunk;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::Gzip::Decompress(stream, content));
        if (decode)
            ChunkSerializer::Decode(content, chunk);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(EncodeAndCompress)->Name("ChunkWrite");
BENCHMARK(Compress)->Name("ChunkWrite/baseline");
BENCHMARK_CAPTURE(Decompress, , true)->Name("ChunkRead");
BENCHMARK_CAPTURE(Decompress, , false)->Name("ChunkRead/baseline");

} // namespace
} // namespace Quorvale
