# tvw_add_test(<source> [LIBS ...] [DISPLAY] [TIMEOUT seconds] [DATA files...])
#
# One Qt Test executable per source file, named after it, registered with ctest,
# labelled by the folder it lives in and run through tests/isolated-run, which
# gives it a fresh HOME, XDG folders and runtime folder so no test ever touches the
# user's settings. DISPLAY tests run on the X server scripts/test starts (xcb);
# all others run offscreen.
set(TVW_ISOLATED_RUN ${CMAKE_SOURCE_DIR}/tests/isolated-run)

function(tvw_add_test source)
    cmake_parse_arguments(T "DISPLAY" "TIMEOUT" "LIBS;SOURCES" ${ARGN})
    get_filename_component(name ${source} NAME_WE)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(target ${folder}_${name})

    add_executable(${target} ${source} ${T_SOURCES})
    target_link_libraries(${target} PRIVATE Qt6::Test ${T_LIBS})
    target_compile_definitions(${target} PRIVATE
        TVW_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/${folder})

    add_test(NAME ${target} COMMAND ${TVW_ISOLATED_RUN} $<TARGET_FILE:${target}>)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    if(T_DISPLAY)
        set(platform xcb)
        set(labels ${folder} display)
    else()
        set(platform offscreen)
        set(labels ${folder})
    endif()
    set_tests_properties(${target} PROPERTIES
        LABELS "${labels}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=${platform};TVW_BUILD_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()

# tvw_add_quick_test(<name> [LIBS ...] [SOURCES ...] [DISPLAY] [TIMEOUT seconds])
#
# One Qt Quick Test executable over the tst_*.qml files of the calling folder, with the
# module "Tessaview" 2.0 imported. Without SOURCES it uses a plain main; a folder that
# needs context properties (a configuration, a manager) gives its own main in SOURCES
# and calls quick_test_main_with_setup itself.
function(tvw_add_quick_test name)
    cmake_parse_arguments(T "DISPLAY" "TIMEOUT" "LIBS;SOURCES" ${ARGN})
    if(NOT T_SOURCES)
        set(T_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/QuickTestMain.cpp)
    endif()
    set(extra)
    if(T_DISPLAY)
        list(APPEND extra DISPLAY)
    endif()
    if(T_TIMEOUT)
        list(APPEND extra TIMEOUT ${T_TIMEOUT})
    endif()
    list(POP_FRONT T_SOURCES main_source)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    tvw_add_test(${main_source} ${extra}
        SOURCES ${T_SOURCES}
        LIBS Qt6::QuickTest Qt6::Qml Qt6::Quick tvw_qmlplugin ${T_LIBS})
    get_filename_component(main_name ${main_source} NAME_WE)
    target_compile_definitions(${folder}_${main_name} PRIVATE
        QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        TVW_QUICK_TEST_NAME="${name}")
endfunction()
