/*
 * Lays out a logo, two labels and two buttons, then lets showProject write the texts. The buttons
 * do no work themselves: they hand a command number to the callback given at construction. The
 * constructor leaves the title and the hint empty, so showProject has to run before the page reads
 * properly, and again when the project changes.
 */
#include "host/app/window/welcome_page.h"

#include "contract/projet/projet.h"
#include "platform/docview/command.h"
#include "platform/gui/qt/bridge.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace host
{

namespace
{

constexpr int logoSize = 88;

// Plain text keeps a project name that contains "<b>" from being read as markup.
QLabel* centredLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

WelcomePage::WelcomePage(const std::function<void(int)>& run)
    : m_title(centredLabel("title")), m_hint(centredLabel("hint")), m_newQuery(new QPushButton("Nouvelle requête…")),
      m_open(new QPushButton("Ouvrir une base de données…"))
{
    setObjectName("welcome");
    // A subclass of QWidget needs this attribute to paint the background set by a style sheet.
    setAttribute(Qt::WA_StyledBackground);
    QLabel* logo = centredLabel("logo");
    logo->setPixmap(gui::icon("tqreq").pixmap(logoSize));
    m_hint->setWordWrap(true);
    m_newQuery->setObjectName("primary");
    // The lambda copies run, so the caller's function need not outlive the constructor.
    connect(m_newQuery, &QPushButton::clicked, this, [run] { run(docview::commands::FileNew); });
    connect(m_open, &QPushButton::clicked, this, [run] { run(docview::commands::FileOpen); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_newQuery);
    buttons->addWidget(m_open);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    // Against the 3 below, this sets the block a little above the middle: of 500 spare pixels, 200
    // go above it.
    layout->addStretch(2);
    for (QWidget* widget : {logo, m_title, m_hint})
        layout->addWidget(widget);
    layout->addSpacing(14);
    layout->addLayout(buttons);
    layout->addStretch(3);
}

void WelcomePage::showProject(const IProjet* project)
{
    m_newQuery->setVisible(project != nullptr);
    m_title->setText(project ? gui::toQt(project->nom()) : "TQReq");
    if (!project)
        m_hint->setText("Interrogez une base SQLite sans écrire de SQL.");
    else if (project->elements(eTypeElement::Requete).empty())
        m_hint->setText("Ce projet n'a pas encore de requête. L'assistant vous aide à créer la première.");
    else
        m_hint->setText("Ouvrez une requête de la liste d'un double clic, ou créez-en une.");
}

}  // namespace host
