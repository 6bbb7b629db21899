#pragma once

#include "host/runner/background_run.h"
#include "host/runner/rows_model.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace host
{

// Runs the request and shows what comes of it: the rows, the number of rows changed, or the error.
class TestWindow : public QWidget
{
public:
    TestWindow(const stDemandeTest& request, const Text& databasePath);

private:
    void buildGrid();
    void buildLayout();
    QPushButton* makeButton(const QString& name, const QString& caption, const QString& picture);

    void onStep(BackgroundRun::Step step);
    void askAgreement(const Text& statement, std::int64_t changed);
    void fitColumns();
    void showOutcome(const QString& picture, const QString& text);
    void showStatus();
    void copy() const;

    RowsModel m_rows;
    std::size_t m_bytesRead = 0;  // in the texts and blobs of m_rows
    bool m_replacedText = false;
    QStackedWidget* m_pages;
    QTableView* m_grid;
    QLabel* m_outcomePicture;
    QLabel* m_outcome;
    QLabel* m_status;
    QPushButton* m_stop = nullptr;
    QPushButton* m_copy = nullptr;
    QTimer m_clock;
    Text m_databasePath;
    BackgroundRun m_run;  // last: it is stopped before what it reports to goes
};

}  // namespace host
