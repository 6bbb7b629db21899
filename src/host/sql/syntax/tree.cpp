#include "host/sql/syntax/tree.h"

#include <mutex>
#include <new>

namespace host::sql
{
namespace
{

// The nodes are taken from blocks of many, and a dropped node goes back on a list of free ones for the next
// statement. The blocks stay for the life of the program: what they hold is the largest tree read at once.
class NodeStore
{
public:
    void* take()
    {
        const std::lock_guard lock(m_mutex);
        if (!m_free)
            grow();
        Free* node = m_free;
        m_free = node->next;
        return node;
    }

    void give(void* node)
    {
        const std::lock_guard lock(m_mutex);
        m_free = ::new (node) Free{m_free};
    }

private:
    union Free
    {
        Free* next;
        alignas(Expr) std::byte place[sizeof(Expr)];
    };
    static constexpr std::size_t blockSize = 256;

    void grow()
    {
        Free* block = m_blocks.emplace_back(std::make_unique<Free[]>(blockSize)).get();
        for (std::size_t i = blockSize; i-- > 0;)
            m_free = ::new (&block[i]) Free{m_free};
    }

    std::mutex m_mutex;
    Free* m_free = nullptr;
    std::vector<std::unique_ptr<Free[]>> m_blocks;
};

NodeStore& store()
{
    static NodeStore* const nodes = new NodeStore;  // never destroyed: a node may be dropped at the program's exit
    return *nodes;
}

}  // namespace

void* Expr::operator new(std::size_t size)
{
    return size == sizeof(Expr) ? store().take() : ::operator new(size);
}

void Expr::operator delete(void* node, std::size_t size) noexcept
{
    if (size == sizeof(Expr))
        store().give(node);
    else
        ::operator delete(node);
}

}  // namespace host::sql
