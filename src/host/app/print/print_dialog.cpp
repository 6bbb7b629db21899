/*
 * Asks the user what to print and where to, then has the job write itself into a document that
 * goes to a PDF file, a printer or a preview. print() calls ask(), whose dialog result is the
 * destination itself, and the chosen scope settles which title and which write function go on. The
 * three routes each build a PagedDocument and fill it through write before any page is painted.
 * The section ticks travel another way: a toggle changes the section or option at once, so
 * cancelling the dialog does not take it back.
 */
#include "host/app/print/print_dialog.h"

#include "host/app/help/help_window.h"
#include "host/app/print/paged_document.h"
#include "platform/gui/file_chooser.h"
#include "platform/gui/message_box.h"
#include "platform/gui/qt/bridge.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace host
{

namespace
{

// These are the result codes of the dialog in ask(). Nowhere shares the code of a rejected dialog,
// 0, so Escape, the window's close button and Cancel all come out as Nowhere; the others follow as
// 1, 2 and 3.
enum Destination
{
    Nowhere = QDialog::Rejected,
    PdfFile,
    Paper,
    Preview
};

struct Choice
{
    Destination destination;
    bool wholeProject;
};

// A section's own choices, under its tick: they matter only while it is ticked.
void addOptions(IDossierDesc& section, QCheckBox& sectionTick, QVBoxLayout& layout)
{
    // Read here for the first display only. The toggle handler asks the section for its options
    // again and goes by index, so it keeps no pointer into this span; the section itself must
    // outlive the dialog.
    const std::span<stOptionDossier> options = section.tabGetOptions();
    for (std::size_t index = 0; index < options.size(); ++index)
    {
        auto* tick = new QCheckBox(gui::toQt(options[index].sLibelle));
        tick->setObjectName(gui::toQt(options[index].sCle));
        tick->setChecked(options[index].bActive);
        // The connection below reacts to changes alone, so the starting state has to be set by
        // hand.
        tick->setEnabled(sectionTick.isChecked());
        QObject::connect(tick, &QCheckBox::toggled,
                         [&section, index](bool ticked) { section.tabGetOptions()[index].bActive = ticked; });
        QObject::connect(&sectionTick, &QCheckBox::toggled, tick, &QWidget::setEnabled);
        auto* indented = new QHBoxLayout;
        indented->setContentsMargins(22, 0, 0, 0);
        indented->addWidget(tick);
        layout.addLayout(indented);
    }
}

QGroupBox* createSectionList(const std::vector<IDossierDesc*>& sections)
{
    auto* group = new QGroupBox("Contenu");
    auto* layout = new QVBoxLayout(group);
    for (IDossierDesc* section : sections)
    {
        auto* tick = new QCheckBox(gui::toQt(section->sGetTitre()));
        tick->setObjectName(gui::toQt(section->sGetNom()));
        // Set before the connection, so that showing the section's state does not count as a
        // choice of the user.
        tick->setChecked(section->bEstCoche());
        QObject::connect(tick, &QCheckBox::toggled, [section](bool ticked) { section->SetCoche(ticked); });
        layout->addWidget(tick);
        addOptions(*section, *tick, *layout);
    }
    // Without sections the frame would show its title around nothing.
    group->setHidden(sections.empty());
    return group;
}

QDialogButtonBox* createButtons(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    const auto add = [&](const char* name, const QString& caption, Destination destination)
    {
        // The accept role makes the box emit accepted(), which nothing listens to here: done()
        // alone closes the dialog, with the destination as its result.
        QPushButton* button = buttons->addButton(caption, QDialogButtonBox::AcceptRole);
        button->setObjectName(name);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, destination] { dialog.done(destination); });
    };
    add("pdf", "&Enregistrer en PDF…", PdfFile);
    add("paper", "&Imprimer…", Paper);
    add("preview", "&Aperçu…", Preview);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

// Runs the dialog and returns its two answers. The sections' ticks are not among them, since they
// were stored as they were toggled.
Choice ask(const Printer::Job& job)
{
    QDialog dialog(gui::dialogParent({}));
    dialog.setObjectName("print");
    help::attach(dialog, u"ImpressionDossier");
    dialog.setWindowTitle("Impression du dossier");

    // A single & in a button's text marks a shortcut letter, so a title such as "A & B" is passed
    // as "A && B" to show as it is.
    auto* thisOne = new QRadioButton(gui::toQt(job.title).replace("&", "&&"));
    auto* wholeProject = new QRadioButton("&Toutes les requêtes du projet");
    thisOne->setChecked(true);
    wholeProject->setObjectName("wholeProject");
    // With no function to write the project, this button stays hidden and unticked, as the other
    // one is ticked from the start; print() then never picks the empty function.
    wholeProject->setHidden(!job.writeWholeProject);
    auto* scope = new QGroupBox("À imprimer");
    auto* scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(thisOne);
    scopeLayout->addWidget(wholeProject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(12);
    // The dialog keeps to the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(scope);
    layout->addWidget(createSectionList(job.sections));
    layout->addWidget(createButtons(dialog));

    const auto destination = static_cast<Destination>(dialog.exec());
    // The dialog is closed but still exists, so its button can be read; the answers are copied out
    // before it goes.
    return {destination, wholeProject->isChecked()};
}

void fail(TextView reason)
{
    gui::messageBox({.text = Text(reason), .severity = gui::Severity::Error});
}

void printOnPaper(const Text& title, const std::function<void(ISortieDossier&)>& write)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(gui::toQt(title));
    // Puts the origin at the corner of the sheet rather than of the printable area, which is where
    // the document measures its pages from.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, gui::dialogParent({}));
    // paint() takes no range of pages, so the dialog offers none.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Built once the user has accepted: a cancelled dialog writes nothing.
    PagedDocument document(title);
    write(document);
    if (!document.paint(printer))
        fail(u"L'impression a échoué.");
}

// The pages as they will be printed, laid out once; the window prints them too.
void previewOnScreen(const Text& title, const std::function<void(ISortieDossier&)>& write)
{
    PagedDocument document(title);
    write(document);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(gui::toQt(title));
    printer.setFullPage(true);
    QPrintPreviewDialog preview(&printer, gui::dialogParent({}));
    preview.setObjectName("printPreview");
    // A page whole and readable, where the screen allows it.
    if (const QScreen* screen = preview.screen())
        preview.resize(screen->availableGeometry().size().boundedTo({1000, 1200}) * 0.9);
    help::attach(preview, u"ImpressionDossier");
    bool painted = true;
    // The preview may ask for the pages several times, as when its page setup changes or when it
    // prints. paint() comes first in the condition so that it runs even after a failure, and one
    // failure is remembered until the window closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* target) { painted = document.paint(*target) && painted; });
    preview.exec();
    if (!painted)
        fail(u"L'impression a échoué.");
}

}  // namespace

void DialogPrinter::writePdf(const Job& job, const Text& title, const std::function<void(ISortieDossier&)>& write) const
{
    // Proposed name: the title "T" in the folder "/a" gives "/a/T.pdf", and without a folder just
    // "T.pdf".
    const Text name = title + u".pdf";
    const auto path = gui::chooseFile({.purpose = gui::FileRequest::Purpose::Save,
                                       .title = u"Enregistrer en PDF",
                                       .filter = u"Documents PDF (*.pdf)",
                                       .initialPath = job.folder.empty() ? name : job.folder + u'/' + name,
                                       .defaultExtension = u"pdf"});
    if (!path)
        return;
    PagedDocument document(title);
    write(document);
    if (!document.savePdf(*path))
        fail(os::formatMessage(u"Impossible d'écrire le fichier %1.", *path));
    else if (m_written)
        m_written(*path);
}

void DialogPrinter::print(const Job& job)
{
    // Title and function below are references into the job, not copies; the job outlives them, as
    // everything is done before print() returns. Nowhere matches none of the branches, so a
    // cancelled dialog ends here.
    const Choice choice = ask(job);
    const Text& title = choice.wholeProject ? job.wholeProjectTitle : job.title;
    const auto& write = choice.wholeProject ? job.writeWholeProject : job.write;
    if (choice.destination == PdfFile)
        writePdf(job, title, write);
    else if (choice.destination == Paper)
        printOnPaper(title, write);
    else if (choice.destination == Preview)
        previewOnScreen(title, write);
}

}  // namespace host
