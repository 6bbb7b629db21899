/*
 * Shows one row for each audit entry that the module contributes, with its report and a button for
 * its details. The constructor lets the module fill m_entries through the private IAuditStatique
 * interface, then builds the rows, which runs the audits there and then, before the dialog can be
 * seen. The rows keep references to the entries that m_entries owns, so an entry must stay there
 * as long as its row can be clicked.
 */
#include "host/app/window/audit_dialog.h"

#include "host/app/help/help_window.h"

#include "contract/module.h"
#include "contract/projet/projet.h"
#include "platform/gui/qt/bridge.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace host
{

namespace
{

constexpr int dialogWidth = 560;

QString runAndReport(IInfoAuditStatique& entry)
{
    // Execute() runs only when there is something to examine, and the report below reads the
    // result of that run.
    if (!entry.bAQuelqueChoseAAuditer())
        return "Le projet ne contient rien à examiner.";
    entry.Execute();
    if (entry.bRienASignaler())
        return "Rien à signaler.";
    return gui::toQt(os::format(u"%s\n%s\n%s", entry.sGetResume(), entry.sGetConseil(), entry.sGetLien()));
}

}  // namespace

AuditDialog::AuditDialog(IEdModuleTarget& module, IProjet& project, QWidget* parent)
    : QDialog(parent), m_project(project)
{
    help::attach(*this, u"AuditProjet");
    setWindowTitle("Audit statique du projet " + gui::toQt(project.nom()));
    setMinimumWidth(dialogWidth);
    // Calls back ajoute(), so it has to come before the loop below: an entry added later would get
    // no row.
    module.AjouteAuditStatique(*this);

    auto* layout = new QVBoxLayout(this);
    for (const std::unique_ptr<IInfoAuditStatique>& entry : m_entries)
        layout->addWidget(createRow(*entry));
    layout->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::vector<Text> AuditDialog::elements(eTypeElement type) const
{
    return m_project.elements(type);
}

QWidget* AuditDialog::createRow(IInfoAuditStatique& entry)
{
    auto* report = new QLabel(runAndReport(entry));
    report->setObjectName("report");
    report->setTextFormat(Qt::PlainText);
    report->setWordWrap(true);

    auto* details = new QPushButton("...");
    details->setObjectName("details");
    details->setToolTip("Afficher le détail");
    details->setEnabled(!entry.bRienASignaler());
    connect(details, &QPushButton::clicked, this,
            [this, &entry, report, details]
            {
                // On true the audit runs again and the row takes its new result; on false the
                // report stays as it was.
                if (!entry.bAfficheDetails(gui::handleOf(this)))
                    return;
                report->setText(runAndReport(entry));
                details->setEnabled(!entry.bRienASignaler());
            });

    auto* row = new QGroupBox(gui::toQt(entry.sGetTitre()));
    auto* layout = new QHBoxLayout(row);
    layout->addWidget(report, 1);
    layout->addWidget(details);
    return row;
}

}  // namespace host
