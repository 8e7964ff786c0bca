/*
 * update() only emits changed(), and the class keeps no state.
 */
#include "utils/base_utils.h"

BaseUtils::BaseUtils(QObject* parent) : QObject(parent) {}

BaseUtils::~BaseUtils() = default;

void BaseUtils::update()
{
    emit changed();
}
