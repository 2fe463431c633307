#pragma once
// The feature overview page made as something outside the tweak makes it: by class name, then
// `init` by message.

#include "Logos/Settings/All Features/FeaturesViewController.h"
#include "objc/Ref.h"

Ref<vextor::FeaturesViewController> pageByName();
