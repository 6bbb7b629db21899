/*
 * Opens the "Question" window and answers with the number of the button pressed. A handler set
 * before the opening fills the window at "Creation" and closes it on a button or ESC. It holds
 * references to the locals of askQuestion, so its events must come before that function returns.
 */
#include "host/engine/engine.h"
#include "host/engine/frame.h"
#include "host/engine/procedures.h"

namespace host::engine
{
namespace
{

constexpr int mostButtons = 5;

Value unquoted(QString text)
{
    return textValue(text.replace("\"\"", "\"").trimmed());
}

void fillQuestion(Form& form, const Arguments& arguments)
{
    const QStringList captions = arguments.textsFrom(2);
    // The title passes through the field and is read back, so the frame shows what the field made
    // of it.
    form.get("RADTITRE").write(Property::Valeur, {}, unquoted(form.frame()->windowTitle()));
    form.frame()->setWindowTitle(toString(form.get("RADTITRE").read(Property::Valeur, {})));
    form.get("LIB_QUESTION").write(Property::Valeur, {}, unquoted(arguments.text(1)));
    for (int number = 1; number <= mostButtons; ++number)
    {
        Element& button = form.get(QString("BTN_%1").arg(number));
        // With two captions, buttons 3 to 5 get an empty text and are hidden.
        button.write(Property::Libelle, {}, unquoted(captions.value(number - 1)));
        button.write(Property::Visible, {}, number <= captions.size());
        // A default of 0 or less means the first button.
        if (number == std::max(arguments.integer(0), 1))
            button.focus({});
    }
}

}  // namespace

Value askQuestion(Engine& engine, const Arguments& arguments)
{
    int answer = 0;
    // The event of a button is its number.
    engine.nextWindow.handler = [&](const QString& event)
    {
        if (event == "Creation")
            fillQuestion(engine.current(), arguments);
        else if (event == "ESC" || event.toInt() > 0)
        {
            // "ESC" is no number, so toInt gives 0; "3" gives 3.
            answer = event.toInt();
            engine.current().close();
        }
    };
    engine.open("Question", true);
    return answer;
}

}  // namespace host::engine
