/*
 * Creates the root, switches it off before the builder runs, and switches it on last if
 * startActive is set.
 */
#include "platform/core/ObjectTemplate.h"

#include "platform/core/GameObject.h"

namespace Orchardine::Platform
{

GameObject* ObjectTemplate::Instantiate(Transform* parent) const
{
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);
    if (builder) builder(*root);
    if (startActive) root->SetActive(true);
    return root;
}

} // namespace Orchardine::Platform
