#pragma once

#include "contract/recherche.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

namespace host
{

// Lists, as the user types, the columns and parameters of the project's queries whose names hold the text.
class SearchDialog final : public QDialog
{
public:
    SearchDialog(IClientRechercheTexte& client, IProjet& project, QWidget* parent);

    // Lets the user choose one, and opens its query.
    void run();

private:
    void collect(IClientRechercheTexte& client, IProjet& project);
    void showMatches(const QString& text);

    std::vector<std::unique_ptr<IElementRecherche>> m_names;
    QTreeWidget* m_results;
    QLabel* m_count;
};

}  // namespace host
