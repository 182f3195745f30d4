// The text converters are found when the program starts.
#include "editor/shell/ui/ShellHooks.h"
#include "editor/text/converters/TextConverters.h"

namespace {
const CShellHookRegistrar s_registrar([](CShellHooks& hooks) {
    hooks.loadTextConverters = [] { LoadTextConverters(); };
});
} // namespace
