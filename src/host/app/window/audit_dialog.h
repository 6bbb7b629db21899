#pragma once

#include "contract/audit.h"

#include <QDialog>

class IEdModuleTarget;
class IProjet;

namespace host
{

// The static audit of a project: runs the entries that the module contributes, and shows what each has found.
class AuditDialog final : public QDialog, private IAuditStatique
{
public:
    AuditDialog(IEdModuleTarget& module, IProjet& project, QWidget* parent);

private:
    void ajoute(std::unique_ptr<IInfoAuditStatique> entry) override { m_entries.push_back(std::move(entry)); }
    std::vector<Text> elements(eTypeElement type) const override;

    QWidget* createRow(IInfoAuditStatique& entry);

    IProjet& m_project;
    std::vector<std::unique_ptr<IInfoAuditStatique>> m_entries;
};

}  // namespace host
