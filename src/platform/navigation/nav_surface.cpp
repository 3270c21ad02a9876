/*
 * Exposes the surface's kind and area by name through the type builder.
 */
#include "platform/navigation/nav_surface.h"

#include "platform/reflect/type_builder.h"

namespace sw {

void NavSurface::Describe(TypeBuilder<NavSurface>& t) {
    t.Field("kind", &NavSurface::kind);
    t.Field("area", &NavSurface::area);
}

}  // namespace sw
