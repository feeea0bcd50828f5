#include "app/App.h"

#include "platform/UiServices.h"

#include <stdexcept>

namespace {
App* theApp = nullptr;
}

App& App::instance()
{
    if (!theApp)
        throw std::logic_error("App used before it was created");
    return *theApp;
}

App::App()
{
    theApp = this;
}

App::~App()
{
    if (theApp == this)
        theApp = nullptr;
}

UiServices& App::ui()
{
    if (!ui_)
        throw std::logic_error("App has no UiServices");
    return *ui_;
}

QColor App::IntegerToColor(int value)
{
    return QColor(((value >> 10) & 0x1F) * 8, ((value >> 5) & 0x1F) * 8, (value & 0x1F) * 8);
}

int App::ColorToInteger(const QColor& color)
{
    return ((color.red() >> 3) << 10) | ((color.green() >> 3) << 5) | (color.blue() >> 3);
}
