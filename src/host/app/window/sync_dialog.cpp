/*
 * Lists the changes as top-level rows with the places they touch as children, and writes the
 * user's choices straight into the change objects. A tick on a place sets its action, and the box
 * of a change follows those of its places. Where a change leaves several actions open, a list lets
 * the user pick one, and its places are then shown anew. The dialog corrects nothing itself: its
 * result tells the caller whether the user accepted.
 */
#include "host/app/window/sync_dialog.h"

#include "host/app/help/help_window.h"

#include "host/project/sync/synchroniser.h"
#include "platform/gui/qt/bridge.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace host
{

namespace
{

constexpr QSize firstSize(820, 500);

enum Column
{
    WhatColumn,
    KindColumn,
    ActionColumn
};

// Names from the database go into these texts, and plain text keeps a "<" in one from being read
// as markup.
QLabel* createText(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

SyncDialog::SyncDialog(IListeSynModification& changes, TextView savedQuery, QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget)
{
    setObjectName("Synchronisation");
    help::attach(*this, u"SynchronisationSchema");
    setWindowTitle("Synchronisation des requêtes");
    m_tree->setObjectName("ARBRE");
    m_tree->setHeaderLabels({"Modification et emplacements concernés", "Emplacement", "Action"});
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(WhatColumn, QHeaderView::Stretch);
    // The row of a change can have several lines, so one height for all would cut it.
    m_tree->setUniformRowHeights(false);
    for (int position = 0; position < changes.nGetNbElements(); ++position)
        addChange(*changes.pclGetElement(position));
    // Connected once the tree is full: setting the first check marks would otherwise call
    // onTicked().
    connect(m_tree, &QTreeWidget::itemChanged, this, &SyncDialog::onTicked);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("&Corriger les requêtes", QDialogButtonBox::AcceptRole)->setObjectName("OK");
    buttons->addButton(savedQuery.empty() ? "&Plus tard" : "&Ne rien corriger", QDialogButtonBox::RejectRole)
        ->setObjectName("ANNULER");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const QString cause = savedQuery.empty() ? "Le schéma de la base de données a changé."
                                             : QString("La requête %1 a changé.").arg(gui::toQt(savedQuery));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createText(cause + " Cochez les emplacements à corriger : leurs requêtes seront enregistrées."));
    layout->addWidget(m_tree);
    layout->addWidget(createText("Supprimer une condition ou une jointure élargit ce que la requête lit ou modifie. "
                                 "Les requêtes saisies en code SQL ne sont pas examinées."));
    layout->addWidget(buttons);
    resize(firstSize);
    // Comes last, since it reads the margins of the layout and keeps the height that resize() has
    // just set.
    widenForLongNames();
}

// As wide as the longest line needs, within the screen: long names are the rule in some databases.
void SyncDialog::widenForLongNames()
{
    constexpr int padding = 24;
    int widestLine = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
    {
        // A change is indented one step and a place two. With an indentation of 20 and a box of
        // 16, the text of a place starts from an allowance of 2 * 20 + 16 + 24 = 80.
        const int indent = ((*it)->parent() ? 2 : 1) * m_tree->indentation() +
                           style()->pixelMetric(QStyle::PM_IndicatorWidth) + padding;
        // Each line is measured by itself, in the row's own font, because the bold of a change is
        // wider.
        for (const QString& line : (*it)->text(WhatColumn).split('\n'))
            widestLine = std::max(widestLine, indent + QFontMetrics((*it)->font(WhatColumn)).horizontalAdvance(line));
    }
    // Sizes the columns now, as the widths of the last two are read just below.
    m_tree->header()->resizeSections(QHeaderView::ResizeToContents);
    const QMargins margins = layout()->contentsMargins();
    const int needed = widestLine + m_tree->header()->sectionSize(KindColumn) +
                       m_tree->header()->sectionSize(ActionColumn) + 2 * m_tree->frameWidth() + margins.left() +
                       margins.right() + padding;
    const QScreen* screen = this->screen();
    const int widest = screen ? screen->availableGeometry().width() : needed;
    // The upper limit is raised to the first width if the screen is narrower, because std::clamp
    // needs its limits in order. With 1200 needed the dialog gets 1200 on a screen of 1920, 1000
    // on one of 1000, and 820 on one of 700.
    resize(std::clamp(needed, firstSize.width(), std::max(widest, firstSize.width())), height());
}

void SyncDialog::addChange(ISynModification& change)
{
    bool hasPlaces = false;
    // A change that touches no place has nothing to tick and gets no row.
    forEachPlace(change, [&hasPlaces](ISynModification&) { hasPlaces = true; });
    if (!hasPlaces)
        return;

    // The new name, at the end, is what a cut would lose: it has a line of its own.
    auto* row = new QTreeWidgetItem(m_tree, {gui::toQt(describeChange(change, true))});
    QFont bold = font();
    bold.setBold(true);
    row->setFont(WhatColumn, bold);
    row->setToolTip(WhatColumn, gui::plainTooltip(row->text(WhatColumn)));
    // Ticking the change ticks all its places, and its own box shows a partial mark when they
    // differ.
    row->setFlags(row->flags() | Qt::ItemIsAutoTristate);
    row->setCheckState(WhatColumn, Qt::Unchecked);
    showPlaces(*row, change);

    // Doing nothing is a matter of unticking: a choice is only left between renaming and removing.
    std::vector<eActionSyn> actions(change.tabGetActions().begin(), change.tabGetActions().end());
    std::erase(actions, eActionSyn::Aucune);
    if (actions.size() < 2)
        return;
    auto* choice = new QComboBox;
    choice->setObjectName(gui::toQt(change.GetLibelleObjet()));
    for (const eActionSyn action : actions)
        choice->addItem(gui::toQt(change.sGetLibelleAction(action)));
    // The lambda copies the actions after Aucune was taken out, so the position of an entry in the
    // list is also its position in the vector. The signal comes from the user's choice, not from
    // the filling above.
    connect(choice, &QComboBox::activated, this,
            [this, row, actions, change = TRef(&change)](int entry)
            {
                change->SetActionChoisie(actions.at(static_cast<std::size_t>(entry)));
                showPlaces(*row, *change);
            });
    m_tree->setItemWidget(row, ActionColumn, choice);
}

void SyncDialog::showPlaces(QTreeWidgetItem& row, const ISynModification& change)
{
    for (QTreeWidgetItem* former : row.takeChildren())
    {
        // Forgotten before it is deleted, so that the map keeps no key to a dead row.
        m_places.remove(former);
        delete former;
    }
    for (ISynModification* place : change.tabGetFils())
    {
        const eActionSyn action = place->nGetActionDefaut();
        auto* item = new QTreeWidgetItem({gui::toQt(place->GetLibelleObjet()), gui::toQt(place->GetLibelleType()),
                                          gui::toQt(place->sGetLibelleAction(action))});
        item->setToolTip(WhatColumn, gui::plainTooltip(item->text(WhatColumn)));
        // Ticked means that the chosen action is the default one. The mark is set before the item
        // joins the tree, so it raises no itemChanged.
        item->setCheckState(WhatColumn, place->nGetActionChoisie() == action ? Qt::Checked : Qt::Unchecked);
        if (!place->bActionSansPerte(action))
            item->setIcon(ActionColumn, gui::icon("alerte"));
        row.addChild(item);
        m_places.insert(item, TRef(place));
    }
    row.setExpanded(true);
}

void SyncDialog::onTicked(QTreeWidgetItem* row)
{
    // The row of a change is not in the map and gives null here: its tick reaches the objects
    // through the rows of its places.
    if (ISynModification* place = m_places.value(row))
        place->SetActionChoisie(row->checkState(WhatColumn) == Qt::Checked ? place->nGetActionDefaut()
                                                                           : eActionSyn::Aucune);
}

}  // namespace host
