/*
 * Registers the event hub as a component the platform can create.
 */
#include "core/controller_message.h"

#include "platform/component_registry.h"

PF_REGISTER_COMPONENT(ControllerMessage)
