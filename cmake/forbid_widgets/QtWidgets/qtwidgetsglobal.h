// Placed first on the include path of the core library: every QtWidgets header includes this
// one, so a widget header reached from core code stops the build here instead of linking the
// toolkit's widgets into code that must stay testable without a window.
#error "core code must not include QtWidgets headers: move the widget code to the ui library"
