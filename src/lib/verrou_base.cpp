/*
 * A lock that its owner can take again, built from a mutex, an owner id and a count of takes; a
 * caller either waits for it or gives up.
 */
#include "lib/verrou_base.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{

std::mutex g_clSection;
std::condition_variable g_clLibere;
std::thread::id g_idProprietaire;
int g_nPrises = 0;

bool bDisponible()
{
    return g_nPrises == 0 || g_idProprietaire == std::this_thread::get_id();
}

}  // namespace

bool bVerrouilleContexteBase(bool bAttend)
{
    std::unique_lock clGarde(g_clSection);
    if (!bAttend && !bDisponible())
        return false;

    g_clLibere.wait(clGarde, bDisponible);
    g_idProprietaire = std::this_thread::get_id();
    ++g_nPrises;
    return true;
}

void DeverrouilleContexteBase()
{
    const std::lock_guard clGarde(g_clSection);
    // Only the owner lowers the count, and a waiter is woken once it reaches 0.
    if (g_nPrises > 0 && g_idProprietaire == std::this_thread::get_id() && --g_nPrises == 0)
        g_clLibere.notify_one();
}
