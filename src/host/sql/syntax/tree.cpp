/*
 * Sends the allocation of Expr, Source and Query nodes, make_unique's included, to the recycled
 * blocks; each delete gives the block back under the same type and size as its new.
 */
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

void* Source::operator new(std::size_t size)
{
    return pvPrendObjet<Source>(size);
}

void Source::operator delete(void* source, std::size_t size) noexcept
{
    RendObjet<Source>(source, size);
}

void* Query::operator new(std::size_t size)
{
    return pvPrendObjet<Query>(size);
}

void Query::operator delete(void* query, std::size_t size) noexcept
{
    RendObjet<Query>(query, size);
}

}  // namespace host::sql
