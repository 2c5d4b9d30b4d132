#pragma once

#include "base/StringBase.h"
#include "base/WinApi.h"

// The host's description of its data model. Entities and attributes are the host's: the plug-in only asks for
// them by name. No descriptor is handed out with a reference; who keeps one adds his own.
namespace DataCache::plugin {

// One attribute of an entity, such as "name" or "channels".
struct IAttributeDescriptor : IUnknown {
    // Both write a name into the argument and return it. Sequence instances go by the second, all others by
    // the first; a host may give the same text for both.
    virtual StringBase& GetName(StringBase& name) = 0;
    virtual StringBase& GetBaseName(StringBase& name) = 0;
};

// One kind of thing, such as "mqx_channel". The plug-in holds a reference until its model is destroyed.
struct IEntityDescriptor : IUnknown {
    // Writes the name into the argument and returns it.
    virtual StringBase& GetName(StringBase& name) = 0;

    // Null when the entity has no such attribute.
    virtual IAttributeDescriptor* GetAttributeDescriptor(const StringBase& name) = 0;
};

// Used only during IInterface::LoadModel.
struct IModelDefinition : IUnknown {
    virtual void DeclareNamespace(const StringBase& address, const StringBase& prefix) = 0;

    // Asked for "mqx_root", "mqx_channelgroup", "mqx_channel", "submatrix", "localcolumn" and the sequences
    // of byte, short, long, float, double, time and string ("byte_sequence" and so on).
    virtual IEntityDescriptor* GetEntityDescriptor(const StringBase& name) = 0;
};

}  // namespace DataCache::plugin
