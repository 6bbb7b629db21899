// Ten times as many appends must cost at most fifteen times as much.

#include "lib/buffer/buffer.h"
#include "lib/flux/memory_stream.h"

#include <benchmark/benchmark.h>

namespace
{

void AjoutsChaine(benchmark::State& clEtat)
{
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        CTString sTexte;
        for (int i = 0; i < clEtat.range(); ++i)
            sTexte += u"Client.Nom, ";
        benchmark::DoNotOptimize(sTexte.data());
    }
}

void AjoutsBuffer(benchmark::State& clEtat)
{
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        CTQBuffer clBuffer(eCompression::LZW);
        for (int i = 0; i < clEtat.range(); ++i)
            clBuffer.EcritDWord(i);
        benchmark::DoNotOptimize(clBuffer.tabGetDonnees().data());
    }
}

void AjoutsFluxMemoire(benchmark::State& clEtat)
{
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        CMemoryStream clFlux;
        clFlux.bOuvre(u"", os::Access::Write, os::Access::None, os::Creation::CreateAlways);
        for (int i = 0; i < clEtat.range(); ++i)
            clFlux.bEcrit(&i, sizeof i);
        benchmark::DoNotOptimize(clFlux.tabGetMemoire().data());
    }
}

}  // namespace

BENCHMARK(AjoutsChaine)->Arg(1'000)->Arg(10'000);
BENCHMARK(AjoutsBuffer)->Arg(1'000)->Arg(10'000);
BENCHMARK(AjoutsFluxMemoire)->Arg(1'000)->Arg(10'000);
