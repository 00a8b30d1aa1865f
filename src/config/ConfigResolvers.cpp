/*
 * Builds the resolver chain on first use, table arrays before records before standard types, and
 * shares it afterwards.
 */
#include "config/ConfigResolvers.h"

namespace Game::Config {

const mox::serialization::IFormatterResolver& ConfigResolverChain() {
    static const mox::serialization::CompositeResolver chain{
        &ConfigTableResolver::Instance(), &GeneratedResolver::Instance(),
        &mox::serialization::StandardResolver::Instance()};
    return chain;
}

} // namespace Game::Config
