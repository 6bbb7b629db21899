#include "host/sql/syntax/tree.h"

namespace host::sql
{

using NodeBlocks = TBlocsRecycles<sizeof(Expr), alignof(Expr)>;

void* Expr::operator new(std::size_t size)
{
    return size == sizeof(Expr) ? NodeBlocks::pvPrend() : ::operator new(size);
}

void Expr::operator delete(void* node, std::size_t size) noexcept
{
    if (size == sizeof(Expr))
        NodeBlocks::Rend(node);
    else
        ::operator delete(node);
}

}  // namespace host::sql
