/*
 * Puts up the host's own small windows: the choice between two versions of a query, a progress
 * gauge, help and the about box. In the recovery window, one helper builds the column of each
 * version, and the column's button ends the dialog with the number of its choice, so that the
 * result of exec() is the answer itself. The gauge is handed out behind an interface and belongs
 * to whoever asked for it.
 */
#include "host/app/window/dialogs.h"

#include "contract/hote/jauge.h"
#include "host/app/help/help_window.h"
#include "platform/gui/qt/bridge.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <sqlite3.h>

namespace host
{

namespace
{

constexpr QSize previewSize(230, 170);
constexpr int gaugeDelayMilliseconds = 400;

// Holds the dialog by value, so that destroying the gauge also takes its window away, even if
// termine() was not called.
class Gauge final : public IJauge
{
public:
    Gauge(TextView title, int maximum) : m_dialog(gui::toQt(title), QString(), 0, maximum, gui::dialogParent({}))
    {
        m_dialog.setWindowTitle(gui::toQt(title));
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(gaugeDelayMilliseconds);
        // Otherwise reaching the maximum would reset the dialog by itself; here it stays until
        // termine() or destruction.
        m_dialog.setAutoReset(false);
        // The first setValue starts the measure of time by which the dialog decides whether to
        // appear.
        m_dialog.setValue(0);
    }

    void setDelai(int milliseconds) override { m_dialog.setMinimumDuration(milliseconds); }
    // A position past the end is held at the maximum: 12 out of 10 gives 10. Once this modal
    // dialog is up, setValue also processes pending events, so other code may run inside the call.
    void setPosition(int position) override { m_dialog.setValue(std::min(position, m_dialog.maximum())); }
    void setTexte(TextView text) override { m_dialog.setLabelText(gui::toQt(text)); }
    void avance() override { setPosition(m_dialog.value() + 1); }
    void termine() override { m_dialog.reset(); }

private:
    QProgressDialog m_dialog;
};

// The picture and the date of a version, over the button that chooses it.
QLayout* versionColumn(QDialog& dialog, const QString& caption, const stVersionProposee& version,
                       eChoixRecuperation choice)
{
    // Empty or unreadable data leaves the pixmap null, and the label then keeps its text in place
    // of a picture.
    QPixmap picture;
    picture.loadFromData(version.tabApercu.data(), static_cast<uint>(version.tabApercu.size()));
    // The widgets start without a parent. They become children of the dialog when the column joins
    // its layout, and are deleted with it.
    auto* preview = new QLabel("Pas d'aperçu");
    preview->setFixedSize(previewSize);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    preview->setBackgroundRole(QPalette::Base);
    preview->setAutoFillBackground(true);
    if (!picture.isNull())
        preview->setPixmap(picture);

    auto* button = new QPushButton(caption);
    button->setDefault(choice == eChoixRecuperation::VersionRecuperee);
    QObject::connect(button, &QPushButton::clicked, &dialog,
                     [&dialog, choice] { dialog.done(static_cast<int>(choice)); });

    auto* column = new QVBoxLayout;
    column->addWidget(preview);
    column->addWidget(new QLabel("Le " + gui::toQt(describeTime(version.nDate))), 0, Qt::AlignHCenter);
    column->addWidget(button);
    return column;
}

}  // namespace

eChoixRecuperation Dialogs::chooseRecovery(TextView name, const stVersionProposee& recovered,
                                           const stVersionProposee& saved)
{
    // Cancel, Escape and the close box all end the dialog with Rejected. The cast on the last line
    // makes that Annuler only while the two values are equal.
    static_assert(static_cast<int>(eChoixRecuperation::Annuler) == QDialog::Rejected);
    QDialog dialog(&m_parent);
    dialog.setObjectName("recovery");
    dialog.setWindowTitle("Travail récupéré");

    // The label shows rich text, so the name is escaped: a less-than sign in it would otherwise be
    // read as the start of a tag.
    auto* text = new QLabel(QString("<b>La requête %1 n'a pas été fermée normalement.</b><br>"
                                    "Des modifications non enregistrées ont été récupérées. Quelle version ouvrir ?")
                                .arg(gui::toQt(name).toHtmlEscaped()));
    text->setWordWrap(true);
    auto* versions = new QHBoxLayout;
    versions->addLayout(versionColumn(dialog, "Version &récupérée", recovered, eChoixRecuperation::VersionRecuperee));
    versions->addLayout(versionColumn(dialog, "Version &enregistrée", saved, eChoixRecuperation::VersionEnregistree));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    // The dialog keeps to the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(text);
    layout->addLayout(versions);
    layout->addWidget(buttons);
    return static_cast<eChoixRecuperation>(dialog.exec());
}

std::unique_ptr<IJauge> Dialogs::createGauge(TextView title, int maximum)
{
    return std::make_unique<Gauge>(title, maximum);
}

bool Dialogs::showHelp(TextView key)
{
    return help::showKey(key);
}

void Dialogs::showAbout()
{
    // Qt and SQLite report the versions of the libraries in use at run time, which may differ from
    // those of the headers.
    QMessageBox::about(&m_parent, "À propos de TQReq",
                       QString("<h3>TQReq %1</h3><p>Éditeur visuel de requêtes SQL pour les bases de données "
                               "SQLite.</p><p>Version %1, avec Qt %2 et SQLite %3.</p>"
                               "<p>F1 ouvre le guide à la partie qui explique la fenêtre.</p>")
                           .arg(TQ_VERSION, qVersion(), sqlite3_libversion()));
}

}  // namespace host
