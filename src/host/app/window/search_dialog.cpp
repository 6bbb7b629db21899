/*
 * Gathers the searchable names of the project's queries once, when the dialog is built, then
 * filters that list in memory at each change of the field. Each row shown carries the index of its
 * name in m_names, and run() uses it to call the chosen one after the dialog closes. The client
 * and the project are needed only by the constructor.
 */
#include "host/app/window/search_dialog.h"

#include "host/app/help/help_window.h"

#include "contract/projet/projet.h"
#include "platform/gui/qt/bridge.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace host
{

namespace
{

constexpr QSize dialogSize{680, 460};

// Both sides are folded, so "ETE" is found in "Été". An empty search is found at position 0 of
// every name, which is why an empty field lists them all.
bool holds(TextView name, TextView searched)
{
    return os::fold(name, os::Ignore::CaseAndAccents).find(os::fold(searched, os::Ignore::CaseAndAccents)) !=
           Text::npos;
}

}  // namespace

SearchDialog::SearchDialog(IClientRechercheTexte& client, IProjet& project, QWidget* parent)
    : QDialog(parent), m_results(new QTreeWidget), m_count(new QLabel)
{
    help::attach(*this, u"RechercheRequetes");
    setWindowTitle("Rechercher dans les requêtes");
    resize(dialogSize);

    auto* field = new QLineEdit;
    field->setPlaceholderText("Nom d'une table, d'une colonne ou d'un paramètre");
    field->setClearButtonEnabled(true);
    connect(field, &QLineEdit::textChanged, this, &SearchDialog::showMatches);

    m_results->setHeaderLabels({"Nom", "Nature", "Requête"});
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    m_results->header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(m_results, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    open->setEnabled(false);
    // Connected before the first showMatches(), whose choice of a current row then enables the
    // button.
    connect(m_results, &QTreeWidget::currentItemChanged, open,
            [open](QTreeWidgetItem* item) { open->setEnabled(item); });

    auto* footer = new QHBoxLayout;
    footer->addWidget(m_count, 1);
    footer->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field);
    layout->addWidget(m_results);
    layout->addLayout(footer);

    collect(client, project);
    showMatches({});
}

void SearchDialog::run()
{
    // Accepting is not enough: with no match there is no current row, and nothing is opened.
    if (exec() == Accepted && m_results->currentItem())
        m_names[m_results->currentItem()->data(0, Qt::UserRole).toUInt()]->OnClic(true);
}

void SearchDialog::collect(IClientRechercheTexte& client, IProjet& project)
{
    for (const Text& query : project.elements(eTypeElement::Requete))
    {
        const TRef<IEdObjet> element = client.piGetElement({query, eTypeElement::Requete, &project});
        // A query for which the client gives no element is left out, and the others are still
        // searched.
        if (!element)
            continue;
        for (std::unique_ptr<IElementRecherche>& name : client.Recherche(*element))
            m_names.push_back(std::move(name));
    }
}

void SearchDialog::showMatches(const QString& text)
{
    const Text searched = gui::fromQt(text.trimmed());
    m_results->clear();
    for (uint index = 0; index < m_names.size(); ++index)
    {
        const IElementRecherche& name = *m_names[index];
        if (!holds(name.sGetNom(), searched))
            continue;
        auto* row = new QTreeWidgetItem(
            m_results, {gui::toQt(name.sGetNom()), gui::toQt(name.sGetLibelle()), gui::toQt(name.stGetElement().sNom)});
        // The index in m_names, not the position of the row: if names 0 and 1 do not match, the
        // first row shown holds 2.
        row->setData(0, Qt::UserRole, index);
    }

    const int count = m_results->topLevelItemCount();
    // The first match becomes current, ready to be opened. With no rows topLevelItem(0) is null,
    // so no row is current and the button is disabled.
    m_results->setCurrentItem(m_results->topLevelItem(0));
    m_count->setText(count == 0 ? "Aucun résultat" : QString(count == 1 ? "%1 résultat" : "%1 résultats").arg(count));
}

}  // namespace host
