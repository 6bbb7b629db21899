// The exports of the library.

#include "host/engine/engine.h"
#include "platform/gui/application.h"
#include "platform/gui/qt/bridge.h"

using namespace host::engine;

namespace
{

// One engine for each module that has started one. Never deleted: at exit the toolkit is already gone.
std::map<const stContexteRV*, std::unique_ptr<Engine>>& engines()
{
    // The address of the context is the key, so a module must pass the same object from nRVEInitEx
    // to RVETerm.
    static auto& started = *new std::map<const stContexteRV*, std::unique_ptr<Engine>>;
    return started;
}

// Uses find(), since operator[] would add a null engine for an unknown context. In that case the
// code is returned but no pending error is set.
eCodeRV serve(stContexteRV& context, const std::function<void(Engine&)>& request)
{
    const auto found = engines().find(&context);
    if (found == engines().end())
        return eCodeRV::MoteurAbsent;
    Engine& engine = *found->second;
    return engine.attempt([&] { request(engine); });
}

// A request that fails leaves an empty result.
eCodeRV answer(stContexteRV& context, const std::function<Value(Engine&)>& request)
{
    Value result;
    const eCodeRV code = serve(context, [&](Engine& engine) { result = request(engine); });
    // Assigned only after the request has run, so the request can still read the previous result.
    // The result is also emptied when there is no engine.
    context.clResultat = std::move(result);
    return code;
}

// A null callback gives an empty handler. The data pointer is kept as it is, so it must stay valid
// as long as the handler can be called.
EventHandler handlerOf(PFNEvenementRV callback, void* data)
{
    if (!callback)
        return {};
    return [callback, data](const QString& event) { callback(data, gui::fromQt(event)); };
}

eCodeRV readProperty(stContexteRV& context, TextView element, Index index, Property property)
{
    return answer(context,
                  [&](Engine& engine)
                  {
                      const Target target = engine.resolve(gui::toQt(element));
                      // An index passed as an argument wins over the one in the name:
                      // "TABLE.COLUMN[3]" with the argument 5 reads row 5.
                      return target.element.read(property, index ? index : target.index);
                  });
}

eCodeRV writeProperty(stContexteRV& context, TextView element, Index index, Property property)
{
    return serve(context,
                 [&](Engine& engine)
                 {
                     // Popped before the name is resolved, so the value leaves the stack even when
                     // the element is unknown, and the next call doesn't find it there.
                     const Arguments pushed = engine.pop(1);
                     // Lasts to the end of the request, so the write doesn't fire the triggers
                     // that a change by the user would.
                     const Engine::Silence silence(engine);
                     const Target target = engine.resolve(gui::toQt(element));
                     target.element.write(property, index ? index : target.index, pushed.at(0));
                 });
}

}  // namespace

eCodeRV nRVEInitEx(stContexteRV& context, std::uint16_t version)
{
    // Checked first, so a mismatch starts neither the toolkit nor an engine.
    if (version != nVERSION_MOTEUR)
        return eCodeRV::VersionIncompatible;
    gui::ensureApplication();
    // A second start with the same context replaces its engine, and the windows of the former one
    // go with it.
    engines()[&context] = std::make_unique<Engine>(context);
    return eCodeRV::Succes;
}

void RVETerm(stContexteRV& context)
{
    // Destroys the engine and its windows, newest first; an unknown context is ignored.
    engines().erase(&context);
}

void RVEReprise(stContexteRV& context)
{
    // Until this is called, attempt() keeps the first failure and later ones don't replace it.
    // Works without an engine too.
    context.eErreur = eCodeRV::Succes;
    context.sErreur.clear();
}

eCodeRV nRVEOuvreTQL(stContexteRV& context, TextView path)
{
    return serve(context, [&](Engine& engine) { engine.library().open(gui::toQt(path)); });
}

eCodeRV nRVESetCallback(stContexteRV& context, PFNEvenementRV callback, void* data)
{
    // Applies to the next window only, since open() takes nextWindow and resets it.
    return serve(context, [&](Engine& engine) { engine.nextWindow.handler = handlerOf(callback, data); });
}

eCodeRV nRVESetCallbackModule(stContexteRV& context, PFNEvenementRV callback, void* data)
{
    // Kept apart from nextWindow, so opening a window doesn't by itself clear it.
    return serve(context, [&](Engine& engine) { engine.nextPanelHandler = handlerOf(callback, data); });
}

eCodeRV nRVESetParent(stContexteRV& context, std::int64_t parent)
{
    return serve(context, [&](Engine& engine) { engine.nextWindow.parent = gui::WindowHandle(parent); });
}

eCodeRV nRVEEmpile(stContexteRV& context, const CValeurRV& value)
{
    // The engine keeps its own copy. Arguments are pushed from first to last, as pop() returns
    // them in that order.
    return serve(context, [&](Engine& engine) { engine.push(value); });
}

eCodeRV nRVEAppelle(stContexteRV& context, eFonctionRV function, int argumentCount)
{
    // The arguments are popped before the call, so they are gone even if the function fails. Too
    // large a count fails as AppelIncorrect, and the function isn't called.
    return answer(context, [&](Engine& engine) { return callBuiltIn(engine, function, engine.pop(argumentCount)); });
}

eCodeRV nRVEOperation(stContexteRV& context, eConversionRV type)
{
    // Refers to the very field that answer() overwrites, which works because the new value is
    // computed before it is stored.
    const Value& result = context.clResultat;
    return answer(context,
                  [&](Engine&) {
                      // Any type other than Texte converts to a 64-bit integer.
                      return type == eConversionRV::Texte ? textValue(toString(result))
                                                          : Value(std::int64_t{toInteger64(result)});
                  });
}

eCodeRV nRVELitPropElem(stContexteRV& context, TextView element, eProprieteRV property)
{
    // Without a separate index, the one in the name applies, if it has one.
    return readProperty(context, element, {}, property);
}

eCodeRV nRVELitPropElemInd(stContexteRV& context, TextView element, int index, eProprieteRV property)
{
    return readProperty(context, element, index, property);
}

eCodeRV nRVEEcritPropElem(stContexteRV& context, TextView element, eProprieteRV property)
{
    return writeProperty(context, element, {}, property);
}

eCodeRV nRVEEcritPropElemInd(stContexteRV& context, TextView element, int index, eProprieteRV property)
{
    return writeProperty(context, element, index, property);
}

eCodeRV nRVEExecute(stContexteRV& context, TextView statements)
{
    // Fails with FenetreInconnue when there is no current form.
    return serve(context, [&](Engine& engine) { engine.current().run(gui::toQt(statements), nullptr); });
}

eCodeRV nRVEExecuteTraitement(stContexteRV& context, TextView control, TextView trigger)
{
    // The temporary UTF-8 string lives until fire() returns, so its pointer stays valid during the
    // call. No Silence is set here, unlike for a property write.
    return serve(context, [&](Engine& engine)
                 { engine.current().get<Control>(gui::toQt(control)).fire(os::toUtf8(trigger).c_str()); });
}

HContexteElement pRVEGetContexteElement(stContexteRV& context)
{
    // Stays null, and so gives 0, both without an engine and without a current form.
    const Form* current = nullptr;
    serve(context, [&](Engine& engine) { current = engine.findCurrent(); });
    return current ? current->id() : 0;
}

HContexteElement pRVEModifieContexteElement(stContexteRV& context, HContexteElement wanted)
{
    // Also what is returned without an engine. As a wanted value, 0 makes lookups go back to the
    // newest open window. The caller keeps the returned id to put it back afterwards.
    HContexteElement previous = 0;
    serve(context, [&](Engine& engine) { previous = engine.exchangeCurrent(wanted); });
    return previous;
}

HContexteElement pRVERestaureContexteElement(stContexteRV& context, HContexteElement previous)
{
    // Restoring is the same exchange, and returns the id that it replaces.
    return pRVEModifieContexteElement(context, previous);
}

// A failure is the script's, and does not become the module's pending error.
bool bRVESaisit(TextView element, const CValeurRV& value, Text& error)
{
    // The statement names no module, so the engines are tried in turn, in the order of their
    // context addresses, until one accepts the value.
    for (const auto& [context, engine] : engines())
    {
        // An engine without a window is skipped and leaves no message.
        if (!engine->findCurrent())
            continue;
        try
        {
            const Engine::Silence silence(*engine);
            const Target target = engine->resolve(gui::toQt(element));
            target.element.write(Property::Valeur, target.index, value);
            return true;
        }
        catch (const Failure& failure)
        {
            // The next engine is still tried. On a false result this holds the message of the last
            // engine that failed, or is untouched if none had a window.
            error = gui::fromQt(failure.message);
        }
    }
    return false;
}
