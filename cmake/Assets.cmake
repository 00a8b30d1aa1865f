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
