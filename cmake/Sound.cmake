# The game's sounds, built from text under content/sound/ into assets/Audio/<name>, the path the
# sound table names (the engine reads the path as given; the files are Ogg Vorbis):
#
#   scores/<name>.abc   a looping theme: ABC -> MIDI -> General MIDI soundfont -> Ogg
#   recipes/<name>.txt  an effect: layers of sox synthesis mixed into one short Ogg
#
# One build step per sound, so they render in parallel and only a changed score or recipe (or its
# renderer) renders again. All of them are part of `all`.

find_program(VARNOX_ABC2MIDI abc2midi REQUIRED)
find_program(VARNOX_FLUIDSYNTH fluidsynth REQUIRED)
find_program(VARNOX_SOX sox REQUIRED)
find_program(VARNOX_SOXI soxi REQUIRED)
find_file(VARNOX_SOUNDFONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 REQUIRED NO_DEFAULT_PATH)

set(sound_source ${PROJECT_SOURCE_DIR}/content/sound)
set(sound_work ${CMAKE_BINARY_DIR}/sound-work)
set(sound_outputs)

file(GLOB scores CONFIGURE_DEPENDS ${sound_source}/scores/*.abc)
foreach(score IN LISTS scores)
    get_filename_component(name ${score} NAME_WE)
    set(output ${VARNOX_ASSETS_DIR}/Audio/${name})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VARNOX_ASSETS_DIR}/Audio
        COMMAND ${CMAKE_COMMAND} -E env ABC2MIDI=${VARNOX_ABC2MIDI} FLUIDSYNTH=${VARNOX_FLUIDSYNTH}
                SOX=${VARNOX_SOX} SOUNDFONT=${VARNOX_SOUNDFONT}
                sh ${sound_source}/render-theme.sh ${score} ${output} ${sound_work}
        DEPENDS ${score} ${sound_source}/render-theme.sh
        COMMENT "Rendering the theme ${name}" VERBATIM)
    list(APPEND sound_outputs ${output})
endforeach()

file(GLOB recipes CONFIGURE_DEPENDS ${sound_source}/recipes/*.txt)
foreach(recipe IN LISTS recipes)
    get_filename_component(name ${recipe} NAME_WE)
    set(output ${VARNOX_ASSETS_DIR}/Audio/${name})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VARNOX_ASSETS_DIR}/Audio
        COMMAND ${CMAKE_COMMAND} -E env SOX=${VARNOX_SOX}
                sh ${sound_source}/render-effect.sh ${recipe} ${output} ${sound_work}
        DEPENDS ${recipe} ${sound_source}/render-effect.sh
        COMMENT "Making the sound ${name}" VERBATIM)
    list(APPEND sound_outputs ${output})
endforeach()

add_custom_target(varnox_sounds ALL DEPENDS ${sound_outputs})

# Every sound the game's table names is built, decodes, lasts as long as its kind should and
# stays below full scale.
add_test(NAME sound_files
    COMMAND ${CMAKE_COMMAND} -E env SOX=${VARNOX_SOX} SOXI=${VARNOX_SOXI}
            sh ${PROJECT_SOURCE_DIR}/tests/sound/check-sounds.sh
               ${PROJECT_SOURCE_DIR}/content/config/meta.yaml ${VARNOX_ASSETS_DIR})
