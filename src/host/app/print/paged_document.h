#pragma once

#include "contract/hote/documentation.h"
#include "platform/gui/image.h"

#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace host
{

// Lays documentation out on A4 pages. Its pictures stay drawings, sharp at any size.
class PagedDocument final : public ISortieDossier
{
public:
    // The title is at the foot of each page.
    explicit PagedDocument(TextView title);
    ~PagedDocument() override;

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
    // Each chapter has a layout of its own, which starts a page: what moves in one leaves the others in place.
    class Chapter;

    Chapter& current();
    void layOut();

    QString m_title;
    std::vector<std::unique_ptr<Chapter>> m_chapters;
    std::vector<std::pair<const Chapter*, int>> m_pages;  // those printed: the chapter, and its page
};

}  // namespace host
