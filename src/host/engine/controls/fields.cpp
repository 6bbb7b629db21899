/*
 * Gives a value to widgets that show or take one: labels, pictures, edits, numbers and buttons.
 * makeField() picks the class from the widget's type; Field then routes the property Valeur to the
 * virtual value() and setValue(), and the rest to Control. Derived classes intercept the
 * properties they treat differently before passing on the others. The edits remember both what was
 * written and what the widget showed for it, so that an untouched text comes back unaltered.
 * Pictures paint themselves, frame chosen parts and scroll to them.
 */
#include "host/engine/controls/fields.h"

#include "host/engine/controls/menu.h"
#include "host/engine/form.h"
#include "host/engine/text/input_mask.h"
#include "host/engine/text/rich_text.h"
#include "platform/gui/qt/bridge.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace host::engine
{
namespace
{

// The colour of what a window points out: an accented label, the parts of a picture that it frames.
const QColor accentColour(0x1F, 0x5F, 0xA8);

// The text is kept apart from the widget's, which may hold doubled ampersands or have given way to
// a picture.
class Label : public Field
{
public:
    Label(Form& form, QLabel& label) : Field(form, label), m_label(label), m_text(label.text())
    {
        constexpr int pictureSize = 16;
        label.setTextFormat(Qt::PlainText);
        // A pixmap replaces the label's text; m_text was copied earlier, so the value survives.
        if (!setting("picture").isEmpty())
            label.setPixmap(gui::icon(setting("picture")).pixmap(QSize(pictureSize, pictureSize)));
        applyLook(setting("look"));
        wrapIfLong();
    }

    Value read(Property property, Index index) override
    {
        // For a label, caption and value are one and the same, in reading as in writing.
        return Field::read(property == Property::Libelle ? Property::Valeur : property, index);
    }

    void write(Property property, Index index, const Value& value) override
    {
        Field::write(property == Property::Libelle ? Property::Valeur : property, index, value);
    }

private:
    Value value() const override { return textValue(m_text); }

    void setValue(const Value& value) override
    {
        m_text = toString(value);
        // With a buddy, QLabel takes an ampersand as the mark of a mnemonic, so it must be doubled
        // to show. Without one it shows as it stands.
        m_label.setText(m_label.buddy() ? withoutMnemonic(m_text) : m_text);
        wrapIfLong();
        // The new text may be empty, or no longer so: the visibility has to follow.
        link();
    }

    void link() override
    {
        if (isSet("hideWhenEmpty"))
            Field::write(Property::Visible, {}, !m_text.isEmpty());
    }

    // A label stays readable while merely inactive; only Grise dims it.
    void showState(State state) override { m_label.setEnabled(state != State::Grise); }

    void wrapIfLong()
    {
        constexpr int longestCaption = 40;
        // From 41 characters on, the text wraps. The caption of a buddy never does, and wrapping
        // once set remains for later, shorter texts.
        if (m_text.size() > longestCaption && !m_label.buddy())
            m_label.setWordWrap(true);
    }

    void applyLook(const QString& look)
    {
        QFont font = m_label.font();
        font.setBold(font.bold() || look == "strong" || look == "accent");
        m_label.setFont(font);
        // The colour passes through readableText(). The pale grey has a lightness of about 0.74,
        // above the 0.7 asked for under a dark palette, so it stays as chosen.
        if (look == "hint")
            write(Property::CouleurTexte, {},
                  colorValue(gui::isDarkPalette() ? QColor(0xB8, 0xBC, 0xC2) : QColor(0x5A, 0x5E, 0x64)));
        // Of lightness 0.39, the accent is lightened under a dark palette and kept under a light
        // one.
        if (look == "accent")
            write(Property::CouleurTexte, {}, colorValue(accentColour));
    }

    QLabel& m_label;
    QString m_text;
};

// Shows an image as large as fits, never enlarged.
class Picture : public Field
{
public:
    Picture(Form& form, QLabel& label) : Field(form, label)
    {
        label.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // Frames those parts of the image, in its own pixels, until another image comes; inside a scroll area, shows
    // them too: centred, or from their top left corner when they are larger than the view. The scroll area sizes
    // the picture later, as the window shows or grows, so they are shown again each time.
    void reveal(const QList<QRect>& areas)
    {
        // A smaller view leaves the picture at its least size: only the view's own size says that it changed.
        // The view is taken down after the picture, with the window: it stops being watched with the picture.
        if (QWidget* viewport = widget().parentWidget(); viewport && !m_watchesView)
        {
            viewport->installEventFilter(this);
            m_watchesView = true;
            // The pointer becomes null if the view goes first, and then there is nothing left to
            // undo. The flag above makes this connection happen once.
            QObject::connect(&widget(), &QObject::destroyed, this,
                             [this, view = QPointer<QWidget>(viewport)]
                             {
                                 if (view)
                                     view->removeEventFilter(this);
                             });
        }
        m_areas = areas;
        showAreas();
        widget().update();
    }

private:
    // A picture reads as whether it holds an image, not as the image's bytes.
    Value value() const override { return !m_image.isNull(); }

    // A value that is not bytes, or bytes that do not decode, empties the picture. The areas go as
    // well, since they were measured in the former image. The least scale is a percentage: at 50,
    // an image of 800 x 600 never gets less than 400 x 300.
    void setValue(const Value& value) override
    {
        const auto* file = std::get_if<std::vector<std::uint8_t>>(&value);
        m_image = file ? QImage::fromData(QByteArrayView(file->data(), std::ssize(*file))) : QImage();
        m_areas.clear();
        // Inside a scroll area, a picture with a least scale scrolls rather than shrink past reading.
        if (const int leastScale = setting("leastScale").toInt(); leastScale > 0)
            widget().setMinimumSize(m_image.size() * leastScale / 100);
        widget().update();
    }

    QRect placeOfImage() const
    {
        // Bounding by the image's own size prevents enlargement. An image of 800 x 600 in a widget
        // of 400 x 400 takes 400 x 300, placed 50 down; one of 100 x 50 keeps its size.
        QRect place(QPoint(), m_image.size().scaled(widget().size().boundedTo(m_image.size()), Qt::KeepAspectRatio));
        place.moveCenter(widget().rect().center());
        return place;
    }

    QRectF shown(const QRect& area) const
    {
        // The image must not be null, as its width divides; callers check that first. The ratio is
        // kept, so one scale serves both directions: at scale 0.5 with the image placed at (0,
        // 50), the area (100, 40) of 200 x 80 shows at (50, 70) as 100 x 40.
        const QRect place = placeOfImage();
        const double scale = static_cast<double>(place.width()) / m_image.width();
        return {QPointF(place.topLeft()) + QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale};
    }

    // Of the parts that do not fit the view together, it shows the most that do, from the first at the left.
    void showAreas() const
    {
        constexpr int margin = 12;
        // A scroll area holds its viewport, which holds the picture. With any other parents there
        // is nothing to scroll.
        const QWidget* viewport = widget().parentWidget();
        auto* scrollArea = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
        if (!scrollArea || m_areas.isEmpty() || m_image.isNull())
            return;
        QList<QRectF> places;
        for (const QRect& area : m_areas)
            places.append(shown(area));
        // Sorted by left edge, so that each group tried below starts with its leftmost part.
        std::ranges::sort(places, {}, &QRectF::left);
        QRectF best;
        qsizetype mostShown = 0;
        // Each part in turn opens a group, joined by the later ones that end within the view's
        // width, margins included. For a view of 300 and parts at 0-100, 120-200 and 350-450, the
        // first group ends at 200 + 24 and holds two; the third part would need 474. Heights are
        // not compared.
        for (qsizetype first = 0; first < places.size(); ++first)
        {
            QRectF together;
            qsizetype count = 0;
            // The opening part counts even when it is wider than the view, so there is always
            // something to show.
            for (qsizetype next = first; next < places.size(); ++next)
                if (places[next].right() - places[first].left() + 2 * margin <= viewport->width() || next == first)
                {
                    together |= places[next];
                    ++count;
                }
            // Strictly more: between equal groups, the leftmost wins.
            if (count > mostShown)
                std::tie(best, mostShown) = std::pair(together, count);
        }
        // A length that fits is centred: 100 long from 200 in a view of 300 gives 200 - 100 = 100.
        // A longer one starts just after the margin. The scroll bars bring results outside their
        // range back into it.
        const auto start = [](double from, double length, int view)
        { return qRound(length + 2 * margin > view ? from - margin : from + (length - view) / 2); };
        scrollArea->horizontalScrollBar()->setValue(start(best.left(), best.width(), viewport->width()));
        scrollArea->verticalScrollBar()->setValue(start(best.top(), best.height(), viewport->height()));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The scroll area sets its ranges only after the new size is known.
        if (event->type() == QEvent::Resize && (watched == &widget() || watched == widget().parentWidget()))
            QTimer::singleShot(0, &widget(), [this] { showAreas(); });
        // The view is watched for its size alone.
        if (watched == widget().parentWidget() && watched != &surface())
            return false;
        // Unlike the base filter's work, painting does not wait for the form to be open.
        if (event->type() != QEvent::Paint || watched != &widget() || m_image.isNull())
            return Field::eventFilter(watched, event);
        paint();
        // Stops the label's own painting, which would otherwise cover this one.
        return true;
    }

    // The image, then a frame round each part asked for, a little outside it so that it hides nothing of the part.
    void paint() const
    {
        // The pen straddles its line: with a gap of 4 and a width of 3, the stroke runs from 2.5
        // to 5.5 outside the part.
        constexpr double frameGap = 4;
        constexpr int frameWidth = 3;
        constexpr double cornerRadius = 6;

        const QRect place = placeOfImage();
        QPainter painter(&widget());
        // The room left around the image takes the colour of its top left pixel, so that its
        // background seems to go on.
        painter.fillRect(widget().rect(), m_image.pixelColor(0, 0));
        // Scaled to device pixels to stay sharp: at a ratio of 2, a place of 400 x 300 receives
        // 800 x 600 pixels. The place already has the right proportions, so the ratio is not
        // computed again.
        painter.drawImage(place, m_image.scaled(place.size() * widget().devicePixelRatio(), Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(accentColour, frameWidth));
        for (const QRect& area : m_areas)
            painter.drawRoundedRect(shown(area).adjusted(-frameGap, -frameGap, frameGap, frameGap), cornerRadius,
                                    cornerRadius);
    }

    QImage m_image;
    QList<QRect> m_areas;
    bool m_watchesView = false;
};

void applyCodeLook(QWidget& widget)
{
    if (widget.property("look") == "code")
        widget.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

class LineEdit : public Field
{
public:
    // The read-only flag and the hint are taken from the widget before anything changes them:
    // showState() and write() go back to them.
    LineEdit(Form& form, QLineEdit& edit)
        : Field(form, edit), m_edit(edit), m_alwaysReadOnly(edit.isReadOnly()), m_hint(edit.placeholderText())
    {
        // QLineEdit otherwise cuts texts at 32767 characters.
        edit.setMaxLength(std::numeric_limits<int>::max());
        if (isSet("digits"))
            edit.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,18}"), &edit));
        applyCodeLook(edit);
        // textEdited follows the user's typing alone, so writing the value does not run onChange.
        fireOn(&edit, &QLineEdit::textEdited, "onChange");
    }

    // An edit with a procedure of its own for Enter keeps the key from the window's default button.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_edit && event->type() == QEvent::KeyPress && form().isOpen() &&
            !setting("onReturn").isEmpty())
        {
            // Qt tells the main key, Return, from that of the keypad, Enter; both count.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
            {
                fire("onReturn");
                return true;
            }
        }
        return Field::eventFilter(watched, event);
    }

    Value read(Property property, Index index) override
    {
        return property == Property::TypeSaisie ? Value(static_cast<int>(m_mask.type)) : Field::read(property, index);
    }

    void write(Property property, Index index, const Value& value) override
    {
        if (property == Property::TypeSaisie)
            m_mask = {.type = static_cast<eTypeSaisie>(toInteger(value))};
        else if (property == Property::MasqueSaisie)
            m_mask.shown = toString(value);
        else if (property == Property::FormatMemorise)
            m_mask.stored = toString(value);
        else
            return Field::write(property, index, value);
        // The placeholder shows the expected format, or the original hint when there is none. The
        // text already in the edit is not reformatted; a new mask serves from the next write or
        // the next typed value.
        m_edit.setPlaceholderText(m_mask.shown.isEmpty() ? m_hint : m_mask.shown.toUpper());
    }

    void focus(Index index) override
    {
        Field::focus(index);
        // Typing then replaces the former value at once.
        m_edit.selectAll();
    }

private:
    // What the user has not touched comes back exactly as it was written, whatever the mask makes of it.
    Value value() const override
    {
        // The comparison is by text: one that was changed and then typed back counts as untouched.
        return textValue(m_edit.text() == m_shown ? m_written : m_mask.toStored(m_edit.text()));
    }

    void setValue(const Value& value) override
    {
        m_edit.setText(m_mask.toShown(toString(value)));
        // A text longer than the edit shows its beginning rather than its end.
        m_edit.setCursorPosition(0);
        m_written = toString(value);
        // Read back from the widget, not from the mask, so that the comparison in value() holds
        // whatever the widget did to the text.
        m_shown = m_edit.text();
    }

    void showState(State state) override
    {
        m_edit.setEnabled(state != State::Grise);
        // Inactive but not greyed, the text can still be selected and copied. An edit that was
        // read-only from the start stays so in every state.
        m_edit.setReadOnly(m_alwaysReadOnly || state != State::Actif);
    }

    QLineEdit& m_edit;
    bool m_alwaysReadOnly;
    QString m_hint;
    InputMask m_mask;
    QString m_written;
    QString m_shown;
};

class TextEdit : public Field
{
public:
    TextEdit(Form& form, QPlainTextEdit& edit) : Field(form, edit), m_edit(edit), m_alwaysReadOnly(edit.isReadOnly())
    {
        // Tab moves on to the next control instead of entering a tab character.
        edit.setTabChangesFocus(true);
        applyCodeLook(edit);
        // Unlike the signal used for a line edit, textChanged also follows a text set by the
        // program.
        fireOn(&edit, &QPlainTextEdit::textChanged, "onChange");
    }

    void write(Property property, Index index, const Value& value) override
    {
        // This is a copy: moving it changes nothing on screen until it is given back at the end.
        QTextCursor cursor = m_edit.textCursor();
        if (property == Property::TexteSelectionne)
            cursor.insertText(toString(value));
        else if (property == Property::Curseur)
            cursor.setPosition(static_cast<int>(toString(this->value()).left(toInteger(value)).remove('\r').size()));
        else
            return Field::write(property, index, value);
        m_edit.setTextCursor(cursor);
    }

private:
    // The widget keeps neither CR nor the no-break space: a text that the user left alone must come back whole.
    Value value() const override
    {
        // The document separates lines with a single LF, so an edited text gets its CR back before
        // each one.
        const QString text = m_edit.toPlainText();
        return textValue(text == m_shown ? m_written : QString(text).replace("\n", "\r\n"));
    }

    void setValue(const Value& value) override
    {
        m_written = toString(value);
        m_edit.setPlainText(m_written);
        // Keeps what the widget made of the text, line ends included, as the reference for telling
        // whether the user changed it.
        m_shown = m_edit.toPlainText();
    }

    void showState(State state) override
    {
        m_edit.setEnabled(state != State::Grise);
        m_edit.setReadOnly(m_alwaysReadOnly || state != State::Actif);
    }

    QPlainTextEdit& m_edit;
    bool m_alwaysReadOnly;
    QString m_written;
    QString m_shown;
};

// Written as RTF or as plain text; read as plain text.
class RichText : public Field
{
public:
    RichText(Form& form, QTextBrowser& browser) : Field(form, browser), m_browser(browser)
    {
        browser.setTabChangesFocus(true);
    }

private:
    Value value() const override { return textValue(m_browser.toPlainText()); }
    void setValue(const Value& value) override { setRichText(*m_browser.document(), toString(value), readableText); }
    // A text browser is read-only by default, so only the greyed state makes a difference.
    void showState(State state) override { m_browser.setEnabled(state != State::Grise); }

    QTextBrowser& m_browser;
};

// A spin box, a scroll bar or a gauge: they name their properties alike.
template <class Widget>
class Number : public Field
{
public:
    Number(Form& form, Widget& widget) : Field(form, widget), m_widget(widget)
    {
        // This signal also follows a value set by the program, provided that it really changes.
        fireOn(&widget, &Widget::valueChanged, "onChange");
    }

    Value read(Property property, Index index) override
    {
        const char* name = nativeName(property);
        return name ? Value(m_widget.property(name).toInt()) : Field::read(property, index);
    }

    void write(Property property, Index index, const Value& value) override
    {
        // Only the scroll bar has a pageStep. For the others Qt stores it as a dynamic property,
        // which reads back but does not act on the widget.
        if (const char* name = nativeName(property))
            m_widget.setProperty(name, toInteger(value));
        else
            Field::write(property, index, value);
    }

private:
    static const char* nativeName(Property property)
    {
        return property == Property::BorneMin     ? "minimum"
               : property == Property::BorneMax   ? "maximum"
               : property == Property::TaillePage ? "pageStep"
                                                  : nullptr;
    }

    Value value() const override { return m_widget.value(); }
    // The bounds must be written first: a spin box or scroll bar clamps a value outside them, and
    // a progress bar ignores it.
    void setValue(const Value& value) override { m_widget.setValue(toInteger(value)); }

    Widget& m_widget;
};

// A push button, a tool button or a check box.
class Button : public Field
{
public:
    Button(Form& form, QAbstractButton& button)
        : Field(form, button), m_button(button), m_isCheckBox(qobject_cast<QCheckBox*>(&button))
    {
        if (!setting("picture").isEmpty())
            button.setIcon(gui::icon(setting("picture")));
        // A tool button shows its icon alone by default, and its text would be lost.
        if (auto* tool = qobject_cast<QToolButton*>(&button); tool && !button.text().isEmpty())
            tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Screen readers have no caption to announce for a button with only a picture; the tooltip
        // serves instead.
        if (button.text().isEmpty())
            button.setAccessibleName(button.toolTip());
        // clicked comes from a press, not from setChecked(), so writing the state runs no
        // statements.
        connect(&button, &QAbstractButton::clicked, this, &Button::onClicked);
    }

    Value read(Property property, Index index) override
    {
        if (property == Property::Libelle)
            return textValue(m_button.text());
        return property == Property::Enfonce ? Value(m_button.isChecked()) : Field::read(property, index);
    }

    void write(Property property, Index index, const Value& value) override
    {
        if (property == Property::Libelle)
            return setCaption(toString(value));
        if (property != Property::Enfonce)
            return Field::write(property, index, value);
        // Must come first, as a button that is not checkable ignores setChecked(). It remains
        // checkable, so later clicks toggle it.
        m_button.setCheckable(true);
        m_button.setChecked(toBool(value));
    }

    // The menu is another element of the form, hence looked up here and not in the constructor,
    // when it might not exist yet.
    void link() override
    {
        if (setting("menu").isEmpty())
            return;
        QMenu* menu = &form().get<MenuControl>(setting("menu")).menu();
        if (auto* push = qobject_cast<QPushButton*>(&m_button))
            push->setMenu(menu);
        if (auto* tool = qobject_cast<QToolButton*>(&m_button))
        {
            tool->setMenu(menu);
            // Without onClick, the whole button opens the menu. With it, the click keeps its
            // action and a separate arrow opens the menu.
            tool->setPopupMode(setting("onClick").isEmpty() ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
        }
    }

    void refresh() override
    {
        Field::refresh();
        // The state just applied may have disabled or hidden the default button, or made this one
        // eligible, so the choice comes after it.
        form().chooseDefaultButton();
    }

private:
    Value value() const override
    {
        // The value of a check box is 1 or 0; that of the other buttons is their caption.
        return m_isCheckBox ? Value(int{m_button.isChecked()}) : textValue(m_button.text());
    }

    void setValue(const Value& value) override
    {
        if (m_isCheckBox)
            m_button.setChecked(toBool(value));
        else
            setCaption(toString(value));
    }

    // The new caption keeps the mnemonic of the former one when it has that letter.
    void setCaption(const QString& caption)
    {
        // Looks for a single ampersand before a letter or digit, skipping doubled ones. From
        // "&Save", S is remembered: "Close" becomes "Clo&se", and "Quit" gets no mnemonic. The
        // letter is still remembered after that, so a later "Stop" becomes "&Stop".
        const qsizetype former = m_button.text().indexOf(QRegularExpression("(?<!&)&\\w"));
        if (former >= 0)
            m_mnemonic = m_button.text().at(former + 1);
        QString text = withoutMnemonic(caption);
        if (const qsizetype at = text.indexOf(m_mnemonic, 0, Qt::CaseInsensitive); at >= 0)
            text.insert(at, '&');
        m_button.setText(text);
    }

    // takeFocus() is called in both cases. When it returns false a button does nothing, but a
    // check box fires all the same, since its mark has already changed.
    void onClicked()
    {
        // Pressed by Enter or by its mnemonic, it must still let the control being edited have its say.
        if (form().takeFocus(m_button) || m_isCheckBox)
            fire(m_isCheckBox ? "onChange" : "onClick");
    }

    QAbstractButton& m_button;
    bool m_isCheckBox;
    QChar m_mnemonic;
};

}  // namespace

Value Field::read(Property property, Index index)
{
    // value() is virtual, so derived classes supply their content without handling the property
    // themselves.
    return property == Property::Valeur ? value() : Control::read(property, index);
}

void Field::write(Property property, Index index, const Value& value)
{
    if (property == Property::Valeur)
        setValue(value);
    else
        Control::write(property, index, value);
}

// The widget's type decides, with the look telling pictures from other labels. QAbstractButton
// comes last and covers push buttons, tool buttons and check boxes alike. Null means that the
// widget is none of these.
std::unique_ptr<Control> makeField(Form& form, QWidget& widget)
{
    if (auto* label = qobject_cast<QLabel*>(&widget))
    {
        if (label->property("look") == "picture")
            return std::make_unique<Picture>(form, *label);
        return std::make_unique<Label>(form, *label);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return std::make_unique<LineEdit>(form, *edit);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget))
        return std::make_unique<TextEdit>(form, *edit);
    if (auto* browser = qobject_cast<QTextBrowser*>(&widget))
        return std::make_unique<RichText>(form, *browser);
    if (auto* spin = qobject_cast<QSpinBox*>(&widget))
        return std::make_unique<Number<QSpinBox>>(form, *spin);
    if (auto* bar = qobject_cast<QScrollBar*>(&widget))
        return std::make_unique<Number<QScrollBar>>(form, *bar);
    if (auto* gauge = qobject_cast<QProgressBar*>(&widget))
        return std::make_unique<Number<QProgressBar>>(form, *gauge);
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        return std::make_unique<Button>(form, *button);
    return nullptr;
}

Value showPictureArea(Form& form, const Arguments& arguments)
{
    auto* picture = dynamic_cast<Picture*>(&form.get(arguments.text(0)));
    if (!picture)
        throw Failure{eCodeRV::AppelIncorrect, QString("%1 n'est pas une image.").arg(arguments.text(0))};
    QList<QRect> areas;
    // After the name come groups of four: left, top, width and height. With 9 arguments, groups
    // start at 1 and 5; with 7, the incomplete second group is dropped.
    for (int first = 1; first + 3 < arguments.count(); first += 4)
        areas.append(QRect(arguments.integer(first), arguments.integer(first + 1), arguments.integer(first + 2),
                           arguments.integer(first + 3)));
    // Without areas, this removes the frames. It has to follow the writing of the image, which
    // clears them.
    picture->reveal(areas);
    return {};
}

}  // namespace host::engine
