// The objects that the runtime hands out through its exports Execution and pQueryProxy.

#include "contract/runtime.h"
#include "host/runtime/decimal.h"

#include <algorithm>
#include <new>

namespace host
{
namespace
{

class StringManager final : public IGestionnaireChaines
{
public:
    eResultatRV alloue(stEnteteBufferRV*& buffer, std::uint32_t capacity) override
    {
        void* memory = ::operator new(sizeof(stEnteteBufferRV) + capacity + terminatorSize, std::nothrow);
        if (!memory)
            return eResultatRV::SansMemoire;
        buffer = new (memory) stEnteteBufferRV{.nCapacite = capacity};
        std::fill_n(buffer->pDonnees(), terminatorSize, 0);
        return eResultatRV::Succes;
    }

    eResultatRV realloue(stEnteteBufferRV*& buffer, std::uint32_t capacity) override
    {
        stEnteteBufferRV* larger = nullptr;
        if (const eResultatRV outcome = alloue(larger, std::max(capacity, buffer->nLongueur)); bEstEchec(outcome))
            return outcome;
        larger->dwIndicateurs = buffer->dwIndicateurs;
        larger->nLongueur = buffer->nLongueur;
        std::copy_n(buffer->pDonnees(), buffer->nLongueur + terminatorSize, larger->pDonnees());
        libere(buffer);
        buffer = larger;
        return eResultatRV::Succes;
    }

    void libere(stEnteteBufferRV* buffer) override { ::operator delete(buffer); }

private:
    static constexpr std::size_t terminatorSize = sizeof(char16_t);
};

class StringService final : public IServiceChaines
{
public:
    int compare(TextView a, TextView b, os::Ignore ignore) const override { return os::compare(a, b, ignore); }
    Text mappe(TextView text, os::Ignore ignore) const override { return os::fold(text, ignore); }
    unsigned codePage() const override { return os::codePage1252; }
};

class Version final : public IVersionRuntime
{
public:
    int version() const override { return nVersionRuntime; }
};

class DecimalObject final : public IDecimalRV
{
public:
    Octets octets() const override { return m_value.bytes(); }
    void affecte(const Octets& bytes) override { m_value = Decimal::fromBytes(bytes); }
    bool estNegatif() const override { return m_value.digits < 0; }

private:
    Decimal m_value;
};

class DecimalAllocator final : public IAllocateurDecimaux
{
public:
    IDecimalRV* cree() override { return new DecimalObject; }
    void libere(IDecimalRV* decimal) override { delete static_cast<DecimalObject*>(decimal); }
};

template <class Interface, class Implementation>
Interface* service()
{
    static Implementation instance;
    return &instance;
}

void* findService(eServiceRV selector)
{
    switch (selector)
    {
    case eServiceRV::Version:
        return service<IVersionRuntime, Version>();
    case eServiceRV::Chaines:
        return service<IServiceChaines, StringService>();
    case eServiceRV::GestionnaireChaines:
        return service<IGestionnaireChaines, StringManager>();
    }
    return nullptr;
}

}  // namespace
}  // namespace host

extern "C" std::intptr_t Execution(int code, std::intptr_t argument)
{
    if (code != nExecutionDemandeService)
        return 0;
    return reinterpret_cast<std::intptr_t>(host::findService(static_cast<eServiceRV>(argument)));
}

extern "C" void* pQueryProxy(int proxy)
{
    return proxy == nProxyAllocateurDecimaux ? host::service<IAllocateurDecimaux, host::DecimalAllocator>() : nullptr;
}
