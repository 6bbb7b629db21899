#pragma once

#include "contract/hote/documentation.h"
#include "platform/gui/image.h"

#include <QTextCursor>
#include <QTextDocument>

class QPagedPaintDevice;

namespace host
{

// Lays documentation out on A4 pages. Its pictures stay drawings, sharp at any size.
class PagedDocument final : public ISortieDossier
{
public:
    // The title is at the foot of each page.
    explicit PagedDocument(TextView title);

    // False when the device takes no drawing.
    bool paint(QPagedPaintDevice& device);
    // Lays the pages out once more: what was written since is counted.
    int pageCount();
    // One page, in 96ths of an inch from the top left of the sheet; pageCount() first.
    void paintPage(QPainter& painter, int page);
    // The file is replaced only once the new one is whole.
    bool savePdf(TextView path);

    void debuteChapitre(TextView title) override;
    void ecritTitre(TextView title) override;
    void ecritTexte(TextView text) override;
    void ecritCode(TextView code) override;
    void ecritTable(const stTableDossier& table) override;
    void ecritImage(const gui::VectorPicture& picture) override;

private:
    struct Figure
    {
        int position;  // of the empty paragraph that keeps its room
        gui::VectorPicture picture;
        QSizeF size;
    };

    void addParagraph(const QString& text, const QTextBlockFormat& block, const QTextCharFormat& characters);
    void writeLegend(const stTableDossier& table);
    void layOut();
    void keepHeadingsWithTheirText();
    void keepShortBoxesWhole();
    void findPagesWithContent();
    bool keepsFigure(int position) const;

    QString m_title;
    QTextDocument m_document;
    QTextCursor m_end{&m_document};
    bool m_paragraphIsFree = true;  // the last one is empty, and meant for nothing yet
    std::vector<int> m_headings;    // their positions
    struct Box
    {
        QTextFrame* frame;
        qreal longestKeptWhole;  // a longer one may be split between pages
    };
    std::vector<Box> m_boxes;  // of code and of tables
    std::vector<int> m_pages;  // those of the layout that are printed
    std::vector<Figure> m_figures;
};

}  // namespace host
