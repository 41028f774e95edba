/*
 * Enters both clipping component types in the component registry.
 */
#include "platform/ui/mask.h"

#include "platform/component_registry.h"

namespace pf {

PF_REGISTER_COMPONENT(RectMask2D)
PF_REGISTER_COMPONENT(Mask)

}  // namespace pf
