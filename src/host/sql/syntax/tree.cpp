#include "host/sql/syntax/tree.h"

namespace host::sql
{

void* Expr::operator new(std::size_t size)
{
    return pvPrendObjet<Expr>(size);
}

void Expr::operator delete(void* node, std::size_t size) noexcept
{
    RendObjet<Expr>(node, size);
}

}  // namespace host::sql
