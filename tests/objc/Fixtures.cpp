#include "Fixtures.h"

OBJC_DEFINE_CLASS(TestAnimal, "TestAnimal", NSObject, objc::method<&TestAnimal::legs>("legs"),
                  objc::method<&TestAnimal::setName>("setName:"),
                  objc::method<&TestAnimal::tag>("tag"),
                  objc::method<&TestAnimal::isLoud>("isLoud"),
                  objc::method<&TestAnimal::speak>("speak"))
OBJC_DEFINE_CLASS(TestDog, "TestDog", TestAnimal, objc::method<&TestDog::isLoud>("isLoud"),
                  objc::method<&TestDog::weight>("weight:"))
OBJC_DEFINE_CLASS(TestPuppy, "TestPuppy", TestDog, objc::method<&TestPuppy::speak>("speak"))
OBJC_DEFINE_CLASS(TestShowPuppy, "TestShowPuppy", TestPuppy)
OBJC_DEFINE_CLASS(TestSwiftCell, "_TtC4test9SwiftCell", NSObject)
