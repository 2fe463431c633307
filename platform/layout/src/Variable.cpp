#include "layout/Variable.h"

namespace layout {

Variable::Variable(std::string name) : data_(std::make_shared<const Data>(Data{std::move(name)})) {}

}  // namespace layout
