/*
 * Gives page controllers the shared loading controller, a RestClient of their own and a redraw
 * signal.
 */
#include "features/base/base_utils.h"

#include "features/loading/loading_controller.h"
#include "repository/rest_client.h"

BaseUtils::BaseUtils(QObject* parent)
    : QObject(parent), loading(loadingController()), rest(std::make_unique<RestClient>(RestClient::current()))
{}

// Defined here, where RestClient is a complete type, because the unique_ptr has to delete it.
BaseUtils::~BaseUtils() = default;

void BaseUtils::update()
{
    emit changed();
}
