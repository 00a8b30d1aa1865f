# The content build: what the programs read at run time, under ${CMAKE_BINARY_DIR}/assets/.
#
#   varnox_content(NAME <name> DIR <folder under content/> [PREFIX <folder under assets/>])
#
# copies the folder's YAML (scenes, templates) and text files (localization) to assets/<PREFIX>/
# keeping their paths, and packs each folder of SVG art under <DIR>/atlases/<atlas>/ into
# assets/Atlases/<atlas>@1x and @2x (one build step per atlas, so atlases build in parallel and
# only the changed ones again). The game's fonts are copied to assets/Fonts/ once. Every content
# target is part of `all`.

set(VARNOX_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_file(VARNOX_FONT_TITLE LeagueSpartan-ExtraBold.otf PATHS /usr/share/fonts/opentype/league-spartan REQUIRED)
find_file(VARNOX_FONT_TEXT Dosis-ExtraBold.otf PATHS /usr/share/fonts/opentype/dosis REQUIRED)
find_file(VARNOX_FONT_FALLBACK DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)

set(font_outputs)
foreach(role IN ITEMS TITLE TEXT FALLBACK)
    string(TOLOWER ${role} file)
    get_filename_component(extension ${VARNOX_FONT_${role}} LAST_EXT)
    set(output ${VARNOX_ASSETS_DIR}/Fonts/${file}${extension})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VARNOX_FONT_${role}} ${output}
        DEPENDS ${VARNOX_FONT_${role}} VERBATIM)
    list(APPEND font_outputs ${output})
endforeach()
add_custom_target(varnox_fonts ALL DEPENDS ${font_outputs})

function(varnox_content)
    cmake_parse_arguments(C "" "NAME;DIR;PREFIX" "" ${ARGN})
    set(source ${PROJECT_SOURCE_DIR}/${C_DIR})
    set(target_dir ${VARNOX_ASSETS_DIR})
    if(C_PREFIX)
        set(target_dir ${VARNOX_ASSETS_DIR}/${C_PREFIX})
    endif()
    set(outputs)
    # The content check reads every folder, where the game finds it.
    set_property(GLOBAL APPEND PROPERTY VARNOX_CONTENT_FOLDERS "${C_DIR}=${C_PREFIX}")

    file(GLOB_RECURSE documents CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.yaml ${source}/*.txt)
    list(FILTER documents EXCLUDE REGEX "^atlases/")
    # A content folder's own build file is not content.
    list(FILTER documents EXCLUDE REGEX "(^|/)CMakeLists\\.txt$")
    foreach(document IN LISTS documents)
        set(output ${target_dir}/${document})
        add_custom_command(OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source}/${document} ${output}
            DEPENDS ${source}/${document} VERBATIM)
        list(APPEND outputs ${output})
    endforeach()

    file(GLOB atlas_dirs CONFIGURE_DEPENDS LIST_DIRECTORIES true ${source}/atlases/*)
    foreach(atlas_dir IN LISTS atlas_dirs)
        if(NOT IS_DIRECTORY ${atlas_dir})
            continue()
        endif()
        get_filename_component(atlas ${atlas_dir} NAME)
        file(GLOB svgs CONFIGURE_DEPENDS ${atlas_dir}/*.svg)
        set(pages ${VARNOX_ASSETS_DIR}/Atlases/${atlas}@1x.png ${VARNOX_ASSETS_DIR}/Atlases/${atlas}@1x.txt
                  ${VARNOX_ASSETS_DIR}/Atlases/${atlas}@2x.png ${VARNOX_ASSETS_DIR}/Atlases/${atlas}@2x.txt)
        set(manifest)
        set(manifest_file)
        if(EXISTS ${atlas_dir}/atlas.yaml)
            set(manifest --manifest ${atlas_dir}/atlas.yaml)
            set(manifest_file ${atlas_dir}/atlas.yaml)
        endif()
        add_custom_command(OUTPUT ${pages}
            COMMAND varnox-atlas --name ${atlas} --out ${VARNOX_ASSETS_DIR}/Atlases ${manifest} ${svgs}
            DEPENDS varnox-atlas ${svgs} ${manifest_file}
            COMMENT "Packing the atlas ${atlas}" VERBATIM)
        list(APPEND outputs ${pages})
    endforeach()

    add_custom_target(varnox_content_${C_NAME} ALL DEPENDS ${outputs} varnox_fonts)
endfunction()

varnox_content(NAME engine_test DIR content/engine-test PREFIX EngineTest)
varnox_content(NAME localization DIR content/localization PREFIX Localization)

# Programs and tests that read the engine's test content build it first.
foreach(user IN ITEMS engine_tests varnox-enginedemo varnox-bench)
    if(TARGET ${user})
        add_dependencies(${user} varnox_content_engine_test)
    endif()
endforeach()
add_subdirectory(content/ui)
include(cmake/Sound.cmake)
# Every other folder of content/ that has a build file of its own: the game's areas, each with
# its templates, scenes and art.
file(GLOB content_builds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*/CMakeLists.txt)
foreach(build IN LISTS content_builds)
    get_filename_component(folder ${build} DIRECTORY)
    get_filename_component(name ${folder} NAME)
    if(NOT name STREQUAL "ui")
        add_subdirectory(${folder})
    endif()
endforeach()

# Every name the templates, the configuration and the code ask for must be made by the sources:
# varnox-content-check fails the build on one that is not, naming the file and the name. It reads
# the sources (and the configuration image), so it runs again whenever one of them changes.
get_property(content_folders GLOBAL PROPERTY VARNOX_CONTENT_FOLDERS)
set(content_check_arguments)
set(content_check_inputs)
foreach(folder IN LISTS content_folders)
    string(REGEX REPLACE "=.*" "" dir ${folder})
    list(APPEND content_check_arguments --content ${folder})
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.yaml ${PROJECT_SOURCE_DIR}/${dir}/*.svg)
    list(APPEND content_check_inputs ${inputs})
endforeach()
file(GLOB_RECURSE code_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
file(GLOB sound_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/sound/scores/*.abc
     ${PROJECT_SOURCE_DIR}/content/sound/recipes/*.txt)
set(content_check_stamp ${CMAKE_BINARY_DIR}/content-check.stamp)
add_custom_command(OUTPUT ${content_check_stamp}
    COMMAND varnox-content-check --source ${PROJECT_SOURCE_DIR} --config ${VARNOX_GAME_CONFIG}
            --stamp ${content_check_stamp} ${content_check_arguments}
    DEPENDS varnox-content-check ${VARNOX_GAME_CONFIG} ${content_check_inputs} ${code_inputs} ${sound_inputs}
    COMMENT "Checking the names the content, the configuration and the code ask for" VERBATIM)
add_custom_target(varnox_content_check ALL DEPENDS ${content_check_stamp})

# The check's own test breaks names in a copy of the sources and runs it as above.
if(TARGET GTest::gtest)
    set(content_check_folders)
    foreach(folder IN LISTS content_folders)
        string(APPEND content_check_folders "\"${folder}\",")
    endforeach()
    add_executable(content_check_tests ${PROJECT_SOURCE_DIR}/tests/content/ContentCheckTests.cpp)
    target_link_libraries(content_check_tests PRIVATE GTest::gtest GTest::gtest_main)
    target_compile_definitions(content_check_tests PRIVATE
        VARNOX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VARNOX_CONTENT_CHECK="$<TARGET_FILE:varnox-content-check>"
        VARNOX_GAME_CONFIG="${VARNOX_GAME_CONFIG}" VARNOX_CONTENT_FOLDERS=${content_check_folders})
    add_dependencies(content_check_tests varnox-content-check varnox_game_config)
    set_target_properties(content_check_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(content_check_tests DISCOVERY_MODE PRE_TEST)
endif()
