// Keeps every library target non-empty while a folder is still being filled.
namespace hellhand::platform::detail {
int emptyTranslationUnitAnchor = 0;
}
