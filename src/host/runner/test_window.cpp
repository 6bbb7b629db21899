/*
 * Shows the rows of a test query, or a message with its outcome, while m_run does the work. Its
 * steps arrive in onStep, which fills the row model, then shows an outcome, asks for agreement to
 * a modification or fetches more rows. The model also asks m_run for rows when the grid needs
 * them. A clock refreshes the status line and the buttons from the state of the run until nothing
 * more can happen.
 */
#include "host/runner/test_window.h"

#include "host/sql/syntax/parse.h"
#include "platform/gui/message_box.h"
#include "platform/gui/qt/bridge.h"
#include "platform/os/path.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

namespace host
{
namespace
{

using State = BackgroundRun::State;

// What the question says the statement will do to its rows. One that cannot be read here is said to change them.
bool deletesRows(const Text& statement)
{
    try
    {
        return sql::parseStatement(statement).kind == sql::StatementKind::Delete;
    }
    catch (const sql::Error&)
    {
        return false;
    }
}

// The toolkit's header centres a name wider than its column and cuts both of its ends: this one shows how the name
// starts and marks that it goes on.
class ElidingHeader : public QHeaderView
{
public:
    explicit ElidingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // The base call has filled in the whole name and the font. The margin counts on both
        // sides: with 4 pixels each, a section of 100 leaves 92 for the name.
        const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
        option->text =
            option->fontMetrics.elidedText(option->text, Qt::ElideRight, sectionSize(logicalIndex) - margins);
    }
};

const QLocale& french()
{
    static const QLocale locale(QLocale::French);
    return locale;
}

// "1 ligne lue", "2 lignes lues".
QString counted(qint64 number, const QStringList& words)
{
    // The French plural starts at 2, so 0 gives "0 ligne lue". Each word takes the mark: for 2,
    // the join makes "lignes lue" and the last addition "lignes lues".
    const QString plural = number > 1 ? "s" : "";
    return french().toString(number) + ' ' + words.join(plural + ' ') + plural;
}

}  // namespace

TestWindow::TestWindow(const stDemandeTest& request, const Text& databasePath)
    : m_rows([this] { m_run.fetchMore(); }), m_pages(new QStackedWidget), m_grid(new QTableView),
      m_outcomePicture(new QLabel), m_outcome(new QLabel), m_status(new QLabel), m_databasePath(databasePath),
      m_run(request, databasePath, [this](BackgroundRun::Step step) { onStep(std::move(step)); })
{
    setWindowTitle(gui::toQt(u"Test de la requête " + request.sNom + u" — " + os::fileNameOf(databasePath)));
    setWindowIcon(gui::icon("executer"));
    resize(900, 560);
    buildGrid();
    buildLayout();

    connect(&m_clock, &QTimer::timeout, this, &TestWindow::showStatus);
    // The elapsed time moves between steps too, so the status is redrawn ten times a second.
    // Nothing starts this clock again once showStatus has stopped it.
    m_clock.start(std::chrono::milliseconds(100));
    showStatus();
}

void TestWindow::buildGrid()
{
    // The header comes first: the settings below go through horizontalHeader() and would be lost
    // with the one it replaces.
    m_grid->setHorizontalHeader(new ElidingHeader(m_grid));
    m_grid->setModel(&m_rows);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // A click on a column's name sorts the rows on it, a second the other way, a third as they were read.
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setSortIndicatorClearable(true);
    // Must come before sorting is enabled, which sorts at once on the column of the indicator; -1
    // keeps the order of reading.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->setSortingEnabled(true);
    // Connected after the view's own sorting, and slots run in the order of their connection: the
    // model already knows its new sort when the status asks for it.
    connect(m_grid->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &TestWindow::showStatus);
    m_grid->verticalHeader()->setHighlightSections(false);
    m_grid->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
}

void TestWindow::buildLayout()
{
    m_outcome->setObjectName("outcome");
    // An error message may quote SQL with "<" in it, which must not be taken for markup.
    m_outcome->setTextFormat(Qt::PlainText);
    m_outcome->setWordWrap(true);
    m_outcome->setAlignment(Qt::AlignCenter);
    m_outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setObjectName("status");

    auto* outcomePage = new QWidget;
    auto* outcome = new QVBoxLayout(outcomePage);
    outcome->addStretch();
    outcome->addWidget(m_outcomePicture, 0, Qt::AlignHCenter);
    outcome->addWidget(m_outcome);
    outcome->addStretch();
    // The first page added is the current one, so the grid shows until showOutcome turns to the
    // other.
    m_pages->addWidget(m_grid);
    m_pages->addWidget(outcomePage);

    m_stop = makeButton("stop", "&Arrêter", "process-stop");
    m_copy = makeButton("copy", "&Copier", "edit-copy");
    m_copy->setToolTip("Copie les cellules sélectionnées, ou toutes les lignes lues");
    QPushButton* close = makeButton("close", "&Fermer", "window-close");
    connect(m_stop, &QPushButton::clicked, this, [this] { m_run.stop(); });
    connect(m_copy, &QPushButton::clicked, this, &TestWindow::copy);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The window's shortcut gets the key before the grid does, whose own copy would take just the
    // displayed text of the current cell.
    new QShortcut(QKeySequence::Copy, this, [this] { copy(); });
    new QShortcut(QKeySequence::Cancel, this, [this] { this->close(); });

    auto* footer = new QHBoxLayout;
    footer->addWidget(m_status, 1);
    for (QPushButton* button : {m_stop, m_copy, close})
        footer->addWidget(button);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(m_pages);
    whole->addLayout(footer);
}

QPushButton* TestWindow::makeButton(const QString& name, const QString& caption, const QString& picture)
{
    auto* button = new QPushButton(gui::icon(picture), caption, this);
    button->setObjectName(name);
    return button;
}

void TestWindow::onStep(BackgroundRun::Step step)
{
    // Asked before append, which changes the row count. A result without rows still gets its
    // columns fitted to their names.
    const bool firstRows = m_rows.rowCount() == 0 && !step.columns.empty();
    // Set before the rows go in, so that a view asking during the insertion hears about this step
    // and not the one before.
    m_rows.setHasMore(step.state == State::MoreRows);
    m_rows.append(step.columns, std::move(step.rows));
    m_bytesRead += step.bytes;
    // Once a text has been replaced the notice stays, even if later steps replace none.
    m_replacedText = m_replacedText || step.replacedText;
    if (firstRows)
        fitColumns();

    // The first case that holds wins. A failure or a finished modification leaves the grid for a
    // message; a stop does so only when no row was read, otherwise the rows stay on screen. The
    // last case asks for another step while the rows are fewer than rowsPerStep and the bytes read
    // below bytesPerStep: small steps add up to a first filling, after which it is scrolling that
    // asks for more.
    if (step.state == State::Failed)
        showOutcome("retroerreur", gui::toQt(step.error));
    else if (step.state == State::Modified)
        showOutcome("retroinfo", "La requête a été exécutée : " + counted(step.changed, {"ligne", "concernée"}) + '.');
    else if (step.state == State::Stopped && m_rows.rowCount() == 0)
        showOutcome("retroinfo", "La requête a été arrêtée. Les données n'ont pas été modifiées.");
    else if (m_run.state() == State::NeedsAgreement)
        askAgreement(step.statement, step.changed);
    else if (m_rows.rowCount() < static_cast<int>(BackgroundRun::rowsPerStep) &&
             m_bytesRead < BackgroundRun::bytesPerStep)
        m_run.fetchMore();
    // Comes last because the question above may have set the run going again or stopped it.
    showStatus();
}

// The statement is the one that will run: the request as this program received it, shown as it is laid out.
void TestWindow::askAgreement(const Text& statement, std::int64_t changed)
{
    // Three rows to delete give "Elle supprimera 3 lignes."; none to change gives "Elle ne
    // changera aucune ligne."
    const QString verb = deletesRows(statement) ? "supprimera" : "changera";
    const QString rows =
        changed == 0 ? "Elle ne " + verb + " aucune ligne." : "Elle " + verb + ' ' + counted(changed, {"ligne"}) + '.';
    const Text question =
        os::formatMessage(u"Cette requête va modifier la base de données <%1>. %2 Confirmez-vous son exécution ?",
                          os::fileNameOf(m_databasePath), gui::fromQt(rows));
    // The preselected answer is No, so that agreeing to the modification takes a deliberate
    // choice.
    const gui::Answer answer = gui::messageBox({.text = question,
                                                .buttons = gui::Buttons::YesNo,
                                                .severity = gui::Severity::Warning,
                                                .preselected = gui::Answer::No,
                                                .title = u"Confirmer la modification de la base de données",
                                                .parent = gui::handleOf(this),
                                                .code = statement});
    // Whatever is not a Yes counts as a refusal and ends the run.
    if (answer == gui::Answer::Yes)
        m_run.modify();
    else
        m_run.stop();
}

void TestWindow::fitColumns()
{
    constexpr int widestInCharacters = 50;
    const int character = fontMetrics().averageCharWidth();
    m_grid->resizeColumnsToContents();
    // Two characters of air are added, then the width is capped. With characters of 7 pixels, a
    // column of 100 becomes 114, and one of 600 is held to 350.
    for (int column = 0; column < m_rows.columnCount(); ++column)
        m_grid->setColumnWidth(column,
                               std::min(m_grid->columnWidth(column) + 2 * character, widestInCharacters * character));
}

void TestWindow::showOutcome(const QString& picture, const QString& text)
{
    constexpr int pictureSize = 48;
    m_outcomePicture->setPixmap(gui::icon(picture).pixmap(pictureSize));
    m_outcome->setText(text);
    // The label's parent is the outcome page, whose layout took the label over in buildLayout.
    m_pages->setCurrentWidget(m_outcome->parentWidget());
}

void TestWindow::showStatus()
{
    const State state = m_run.state();
    const bool showsRows = m_pages->currentWidget() == m_grid;
    const QString read = counted(m_rows.rowCount(), {"ligne", "lue"});

    QStringList parts;
    // A state not tested here adds nothing, which leaves the time alone on the line; a stop is
    // mentioned only beside rows, as the outcome page says it in words.
    if (state == State::Working)
        parts << "Exécution en cours…" << read;
    else if (state == State::MoreRows)
        parts << read + ", d'autres suivent" + (m_rows.isSorted() ? QString(" : le tri ne porte que sur elles") : "");
    else if (state == State::AllRows)
        parts << counted(m_rows.rowCount(), {"ligne"});
    else if (state == State::Stopped && showsRows)
        parts << "Arrêtée" << read;
    // Three decimals in the French manner: a second and a half reads "1,500 s".
    parts << french().toString(std::chrono::duration<double>(m_run.time()).count(), 'f', 3) + " s";
    if (m_replacedText && showsRows)
        parts << gui::toQt(replacedTextNotice);

    m_status->setText(parts.join("  ·  "));
    m_stop->setEnabled(state == State::Working || state == State::MoreRows);
    // On the outcome page there is a message to copy; the grid needs at least one row.
    m_copy->setEnabled(!showsRows || m_rows.rowCount() > 0);
    // Nothing will change any more once the run can no longer be stopped, except while it waits
    // for agreement: a Yes sets it working, and the time must go on.
    if (!m_stop->isEnabled() && state != State::NeedsAgreement)
        m_clock.stop();
}

void TestWindow::copy() const
{
    const bool showsRows = m_pages->currentWidget() == m_grid;
    // Copies what is on screen: the message, or the cells. With nothing selected the list is
    // empty, and asText then gives all the rows.
    QGuiApplication::clipboard()->setText(showsRows ? m_rows.asText(m_grid->selectionModel()->selectedIndexes())
                                                    : m_outcome->text());
}

}  // namespace host
