#include "config_resources.h"

#include "config_resource_ids.h"

namespace {

const DialogResource kDialogs[] = {{kConfigDialogResource, &kConfigDialogTemplate}};
const IconGroupResource kIconGroups[] = {
    {kLargeIconResource, kLargeIconImages, kLargeIconImagesCount},
    {kSmallIconResource, kSmallIconImages, kSmallIconImagesCount},
};

}  // namespace

const ResourceTable ProgramResources = {kDialogs, 1, kIconGroups, 2};
