// Ten times as many appends must cost at most fifteen times as much. The smaller count already outgrows the
// processor's first cache: below that, the comparison would be between two kinds of memory, not two amounts of work.

#include "lib/buffer/buffer.h"
#include "lib/flux/memory_stream.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace
{

// Otherwise the allocator gives the larger strings back to the system at each turn, and page faults are all that shows.
void GardeLaMemoire(const benchmark::State&)
{
    constexpr int nSeuil = 16 << 20;
    mallopt(M_MMAP_THRESHOLD, nSeuil);
    mallopt(M_TRIM_THRESHOLD, nSeuil);
}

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

BENCHMARK(AjoutsChaine)->Setup(GardeLaMemoire)->Arg(10'000)->Arg(100'000);
BENCHMARK(AjoutsBuffer)->Setup(GardeLaMemoire)->Arg(10'000)->Arg(100'000);
BENCHMARK(AjoutsFluxMemoire)->Setup(GardeLaMemoire)->Arg(10'000)->Arg(100'000);
