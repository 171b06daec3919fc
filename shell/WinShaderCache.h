#pragma once

#include <QString>

namespace Tvwa::WinShaderCache {

// Turns the disk caches of the graphics driver (shaders) and of Qt (compiled QML, shader
// programs) off when the disk that would hold them is nearly full: the driver maps a file
// there whose pages it then cannot store and dies of SIGBUS, and Qt crashes on the QML
// cache it could not write whole. A switch the user set in the environment is left alone.
// Call before the application object exists; returns what was turned off and why, or empty.
QString disableWhenDiskIsFull();

// Free bytes below which a cache is turned off.
inline constexpr qint64 LeastFreeBytes = 64 * 1024 * 1024;

} // namespace Tvwa::WinShaderCache
