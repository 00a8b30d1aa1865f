# Content the build compiles into ${CMAKE_BINARY_DIR}/assets: every build of every preset leaves the
# game's data there, rebuilt when a source changes.

# The configuration image, from content/config/*.yaml, checked on the way.
file(GLOB VARNOX_CONFIG_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/config/*.yaml)
set(VARNOX_GAME_CONFIG ${CMAKE_BINARY_DIR}/assets/Data/game_config)
add_custom_command(
    OUTPUT ${VARNOX_GAME_CONFIG}
    COMMAND varnox-config compile --output ${VARNOX_GAME_CONFIG} ${VARNOX_CONFIG_SOURCES}
    DEPENDS varnox-config ${VARNOX_CONFIG_SOURCES}
    COMMENT "Compiling the configuration image"
    VERBATIM)
add_custom_target(varnox_game_config ALL DEPENDS ${VARNOX_GAME_CONFIG})
