#pragma once

// The one lock on the project's database context, which the value lists, the optimiser and the advice task share.
// The thread that holds it may take it again, and must then give it back as many times.

// False when another thread holds it and bAttend is not set.
bool bVerrouilleContexteBase(bool bAttend);

// Does nothing on a thread that does not hold it.
void DeverrouilleContexteBase();

// Holds the lock for a scope, if it could be had.
class CVerrouContexteBase
{
public:
    explicit CVerrouContexteBase(bool bAttend = true) : m_bTenu(bVerrouilleContexteBase(bAttend)) {}
    CVerrouContexteBase(const CVerrouContexteBase&) = delete;
    CVerrouContexteBase& operator=(const CVerrouContexteBase&) = delete;
    ~CVerrouContexteBase()
    {
        if (m_bTenu)
            DeverrouilleContexteBase();
    }

    explicit operator bool() const { return m_bTenu; }

private:
    bool m_bTenu;
};
