#pragma once

// Message boxes of the whole program shown as Qt message boxes over the active window.

namespace zorblet {

void InstallQtMessageHandler();

} // namespace zorblet
