// The built-in functions of eFonctionRV, which says what arguments each takes.

#include "host/engine/controls/choices.h"
#include "host/engine/controls/table.h"
#include "host/engine/controls/tree.h"
#include "host/engine/engine.h"
#include "host/engine/frame.h"
#include "host/engine/procedures.h"
#include "platform/gui/qt/bridge.h"

#include <QApplication>
#include <QToolTip>

namespace host::engine
{
namespace
{

using Function = eFonctionRV;

// The name of the list is argument 0, so the function's own arguments start at 1. Entries are
// numbered from one by the caller and from zero inside the controls.
Value callOnList(ListControl& list, Function function, const Arguments& arguments)
{
    switch (function)
    {
    case Function::ListeAjoute:
        // The count is read after the append, so it includes the new entry.
        list.append(arguments.text(1));
        return list.count();
    case Function::ListeSelection:
        return numberValue(list.selected(arguments.integer(1)));
    case Function::ListeSupprime:
        // An explicit entry number wins over the selection. Without one the first selected entry
        // goes, and if nothing is selected the call does nothing.
        if (const Index entry = arguments.optionalIndex(1); entry || list.selected(1) != none)
            list.remove(entry ? positionOf(entry, list.count(), list.name()) : list.selected(1));
        return {};
    case Function::ListeVide:
        list.clear();
        return {};
    case Function::ListeSelectionne:
        // Entry 3 becomes position 2. The number is not passed through positionOf, so 0 arrives as
        // -1, which Qt takes as no current entry.
        list.select(arguments.integer(1) - 1);
        return {};
    case Function::ListeOccurrence:
        return list.count();
    case Function::ListeCherche:
        return numberValue(list.find(arguments.text(1)));
    default:
        throw Failure{eCodeRV::AppelIncorrect, QString("%1 est une liste.").arg(list.name())};
    }
}

// The columns are sort keys in the order in which they are named.
void sortTable(TableControl& table, const QStringList& columnNames)
{
    QList<int> columns;
    // Keeping only what follows the last dot lets a column be given with or without its table: for
    // a table Clients, both "Nom" and "Clients.Nom" are looked up as "Clients.Nom".
    for (const QString& name : columnNames)
        columns.append(table.form().get<TableColumn>(table.name() + '.' + name.section('.', -1)).position());
    // With no names given, the first column is the key.
    table.model().sortBy(columns.isEmpty() ? QList<int>{0} : columns, Qt::AscendingOrder);
}

// The caller gives titles only, so names are made from the rank: the third title gets COLONNE3,
// because the size is read before the append. TableNomColonne reads names, not titles.
void defineColumns(TableControl& table, const QStringList& titles)
{
    QList<ColumnFormat> columns;
    for (const QString& title : titles)
        columns.append({.name = QString("COLONNE%1").arg(columns.size() + 1), .title = title});
    table.setColumns(columns);
}

// Takes what callOnTable does not handle itself. These functions share the empty result at the
// end, and one that is not meant for a table ends in the failure.
Value changeTable(TableControl& table, Function function, const Arguments& arguments)
{
    TableModel& model = table.model();
    // One more than the row count is allowed, so that a row can be inserted after the last one:
    // with 4 rows, number 5 gives position 4.
    if (function == Function::TableInsere)
        model.insert(positionOf(arguments.integer(1), model.rowCount() + 1, table.name()), arguments.textsFrom(2));
    else if (function == Function::TableModifie)
        model.rewrite(table.rowAt(arguments.integer(1)), arguments.textsFrom(2));
    else if (function == Function::TableDeplace)
        model.move(table.rowAt(arguments.integer(1)), table.rowAt(arguments.integer(2)));
    else if (function == Function::TableVide)
        model.clear();
    else if (function == Function::TableTrie)
        sortTable(table, arguments.textsFrom(1));
    else if (function == Function::TableColonnes)
        defineColumns(table, arguments.textsFrom(1));
    else if (function == Function::TableSelectionne)
        table.select(arguments.integer(1) - 1);
    else if (function == Function::TableDeselectionne)
        table.view().selectionModel()->clear();
    else if (function == Function::TableMontre)
        table.reveal(table.rowAt(arguments.integer(1)));
    else
        throw Failure{eCodeRV::AppelIncorrect, QString("%1 est une table.").arg(table.name())};
    return {};
}

// Handles the functions that return something, and the removal; the default passes the others to
// changeTable, which also refuses the unsuitable ones.
Value callOnTable(TableControl& table, Function function, const Arguments& arguments)
{
    TableModel& model = table.model();
    switch (function)
    {
    case Function::TableAjoute:
        // The row count is the position just past the last row, so this appends. It is read again
        // afterwards so that the result includes the new row.
        model.insert(model.rowCount(), arguments.textsFrom(1));
        return model.rowCount();
    case Function::TableSupprime:
        // A given row number wins over the selection; with neither, nothing is removed and no
        // error is raised.
        if (const Index row = arguments.optionalIndex(1); row || table.selected() != none)
            table.remove(row ? table.rowAt(row) : table.selected());
        return {};
    case Function::TableOccurrence:
        return model.rowCount();
    case Function::TableSelection:
        return numberValue(table.selected(arguments.integer(1)));
    case Function::TableNomColonne:
        return textValue(model.column(positionOf(arguments.integer(1), model.columnCount(), table.name())).name);
    default:
        return changeTable(table, function, arguments);
    }
}

// Nodes are designated by a path in text, not by a number. The functions with a result return at
// once; the others run through one chain and share the empty result.
Value callOnTree(TreeControl& tree, Function function, const Arguments& arguments)
{
    if (function == Function::ArbreSelection)
        return textValue(tree.selectedPath());
    if (function == Function::ArbreValeur)
        return textValue(tree.valueOf(arguments.text(1)));
    if (function == Function::ArbreOccurrence)
        return tree.childCount(arguments.text(1));

    // The fields are not in the order of the call: the fifth argument comes before the fourth,
    // which is the place as a number.
    if (function == Function::ArbreAjoute)
        tree.add(arguments.text(1), {arguments.text(2), arguments.text(3), arguments.text(5),
                                     static_cast<ePlaceArbre>(arguments.integer(4))});
    else if (function == Function::ArbreEnTete)
        tree.bringFirst(arguments.text(1));
    else if (function == Function::ArbreSupprime)
        tree.remove(arguments.text(1));
    else if (function == Function::ArbreVide)
        tree.clear();
    else if (function == Function::ArbreDeroule)
        tree.expand(arguments.text(1), toBool(arguments.at(2)));
    else if (function == Function::ArbreSelectionne)
        tree.select(arguments.text(1));
    else
        throw Failure{eCodeRV::AppelIncorrect, QString("%1 est un arbre.").arg(tree.name())};
    return {};
}

// The first argument names the element.
Value callOnElement(Engine& engine, Function function, const Arguments& arguments)
{
    // Stays alive until the function returns, so it covers the lookup as well as the change.
    const Engine::Silence silence(engine);
    // The index that comes with the name is used by DonneFocus alone.
    const auto [element, index] = engine.resolve(arguments.text(0));
    if (function == Function::DonneFocus)
    {
        // An index in the name wins over one given as the second argument.
        element.focus(index ? index : arguments.optionalIndex(1));
        return {};
    }
    // Must come before the tests by type: a list is a Control too, and callOnList would refuse
    // this function. The width is in pixels, in the control's own font.
    if (auto* control = dynamic_cast<Control*>(&element); control && function == Function::LargeurTexte)
        return control->widget().fontMetrics().horizontalAdvance(arguments.text(1));
    // TableCherche is asked of a column. Given the table itself, it would end in the failure of
    // changeTable.
    if (auto* column = dynamic_cast<TableColumn*>(&element); column && function == Function::TableCherche)
        return numberValue(column->find(arguments.text(1)));
    if (auto* table = dynamic_cast<TableControl*>(&element))
        return callOnTable(*table, function, arguments);
    if (auto* list = dynamic_cast<ListControl*>(&element))
        return callOnList(*list, function, arguments);
    if (auto* tree = dynamic_cast<TreeControl*>(&element))
        return callOnTree(*tree, function, arguments);
    throw Failure{
        eCodeRV::AppelIncorrect,
        QString("La fonction %1 ne s'applique pas à %2.").arg(static_cast<int>(function)).arg(element.name())};
}

// Not finding the window is no error: asking for the handle is how the module learns whether it is open.
Value handleOf(Engine& engine, const Arguments& arguments)
{
    // Without an argument the question is about "MaFenetre".
    const std::optional<Target> target = engine.find(arguments.count() > 0 ? arguments.text(0) : "MaFenetre");
    const auto* control = target ? dynamic_cast<const Control*>(&target->element) : nullptr;
    if (!control || !control->form().isOpen())
        return std::int64_t{0};
    // For the root of a form that has a frame, the handle is that of the frame; any other control
    // gives its own.
    const Form& form = control->form();
    return gui::handleOf(&control->widget() == form.root() && form.frame() ? form.frame() : &control->widget()).id();
}

void showPanel(Engine& engine, const Arguments& arguments)
{
    Form& form = engine.current();
    // The exchange empties nextPanelHandler as it hands it over, so a handler serves one panel and
    // is not reused by the next.
    form.loadPanel(form.get<Control>(arguments.text(0)), arguments.text(1), std::exchange(engine.nextPanelHandler, {}))
        .start();
}

void showToast(const QString& text, gui::WindowHandle over)
{
    constexpr int durationMs = 2000;
    // Nothing is shown if the handle leads to no widget or to a hidden one. The empty rectangle
    // means that the tip is not tied to an area which the cursor must stay in.
    if (QWidget* window = gui::widgetOf(over); window && window->isVisible())
        QToolTip::showText(window->mapToGlobal(window->rect().center()), gui::plainTooltip(text), window, {},
                           durationMs);
}

// The name may be preceded by that of a window and a dot.
Value callProcedure(Engine& engine, const Arguments& arguments)
{
    const QString name = arguments.text(0);
    // The question procedures come with the window that they show.
    if (name.startsWith("PZQuestion") && engine.library().has("Question"))
        return askQuestion(engine, arguments.from(1));

    // "MaFenetre.Calcul" looks for Calcul in the form MaFenetre; plain "Calcul" looks in the
    // current form. Either search may give null.
    Form* form = name.contains('.') ? engine.findForm(name.section('.', 0, 0)) : engine.findCurrent();
    const Procedure procedure = form ? findProcedure(form->name(), name.section('.', -1)) : nullptr;
    // A missing form and a missing procedure end in the same failure. Past this point form is not
    // null, since a procedure is looked up only with a form.
    if (!procedure)
        throw Failure{eCodeRV::ProcedureInconnue, QString("La procédure %1 n'existe pas.").arg(name)};
    return runProcedure(procedure, *form, arguments.from(1));
}

}  // namespace

// Functions about windows, messages and the application are handled here; the default treats the
// first argument as the name of an element.
Value callBuiltIn(Engine& engine, Function function, const Arguments& arguments)
{
    switch (function)
    {
    case Function::Ouvre:
    case Function::OuvreFille:
        engine.open(arguments.text(0), function == Function::Ouvre);
        return {};
    case Function::Ferme:
        // Closing a window that is not found is no error.
        if (Form* form = engine.findForm(arguments.text(0)))
            form->close();
        return {};
    case Function::TitreSuivant:
        engine.nextWindow.title = arguments.text(0);
        return {};
    case Function::ChangeFenetreInterne:
        showPanel(engine, arguments);
        return {};
    case Function::TraiteEvenements:
        // Handlers of pending events may run before this returns, so the state of the engine can
        // differ afterwards.
        QCoreApplication::processEvents();
        return {};
    case Function::AfficheToast:
        // Takes the kind of number that Handle returns.
        showToast(arguments.text(0), gui::WindowHandle(toInteger64(arguments.at(1))));
        return {};
    case Function::SupprimeToasts:
        // Qt has one tooltip at a time, so this also hides one that is not a toast.
        QToolTip::hideText();
        return {};
    case Function::Langue:
        // Returns the language in force before the call. Without an argument it is replaced by
        // itself, which makes the call a plain question.
        return std::exchange(engine.language, arguments.optionalIndex(0).value_or(engine.language));
    case Function::Handle:
        return handleOf(engine, arguments);
    case Function::ChampExiste:
        return engine.find(arguments.text(0)).has_value();
    case Function::AppelleProcedure:
        return callProcedure(engine, arguments);
    default:
        return callOnElement(engine, function, arguments);
    }
}

}  // namespace host::engine
