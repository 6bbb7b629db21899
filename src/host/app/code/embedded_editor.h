#pragma once

namespace host
{

class CodeService;

// Lets the module put the code editor in its own windows.
void offerEmbeddedEditor(CodeService& service);

}  // namespace host
