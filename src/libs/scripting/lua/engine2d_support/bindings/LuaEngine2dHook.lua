-- Run by the binding generator (-L) before it reads the packages. It gathers the generated
-- text instead of writing it, then mends it and spreads the binding functions over a fixed
-- number of compilation units, so that two cores build them side by side and adding a class
-- touches one unit and the registration only.
--
-- Extra parameters (-E): manifest=<path of the binding manifest>, units=<count>.

-- Nothing time-dependent may reach the output, or the compiler cache would never hit.
function date()
    return "build"
end

local function readManifest(path)
    local manifest = { types = {}, plain = {}, constants = {}, bases = {} }
    local file = assert(io.open(path, "r"), "cannot read the binding manifest " .. tostring(path))
    for line in file:lines() do
        local kind, rest = string.match(line, "^(%a+)%s+(.-)%s*$")
        if kind == "type" then
            table.insert(manifest.types, rest)
        elseif kind == "plain" then
            manifest.plain[rest] = true
        elseif kind == "class" then
            local name, base = string.match(rest, "^(%S+)%s+(%S+)")
            manifest.bases[name] = base ~= "-" and base or nil
        elseif kind == "constant" then
            local name, value = string.match(rest, "^%S+%s+(%S+)%s+(%S+)$")
            manifest.constants[name] = value
        end
    end
    file:close()
    return manifest
end

-- A package may name a base that another package declares, so the manifest's bases fill in
-- what this run of the generator has not seen.
local function derivesFromObject(manifest, typeName)
    local name = typeName
    while name and name ~= "" do
        if name == "CCObject" then
            return true
        end
        local class = _global_classes[name]
        name = (class and class.btype) or manifest.bases[name]
    end
    return false
end

-- Object results of engine classes are recorded by object id, so that the script engine can
-- clear the userdata when the engine destroys the object; the manifest lists the exceptions.
local function pushResult(manifest, typeName)
    local bare = string.gsub(typeName, "^const ", "")
    if manifest.plain[typeName] or manifest.plain[bare] or not derivesFromObject(manifest, bare) then
        return nil
    end
    return "toluafix_pushccobject(tolua_S,tolua_ret,\"" .. typeName .. "\");"
end

local kFloatingTypes = { ["float"] = true, ["double"] = true, ["lua_Number"] = true, ["GLfloat"] = true }
local kByteTypes = { ["unsigned char"] = true, ["GLubyte"] = true, ["char"] = true, ["signed char"] = true }

local function numericConversion(castType)
    if kFloatingTypes[castType] then
        return nil
    end
    if kByteTypes[castType] then
        return "((" .. castType .. ")  toluafix_tobyte("
    end
    return "((" .. castType .. ")  toluafix_tointeger("
end

-- The engine's constants take their script values from the manifest, so that a script sees
-- the same number whatever the engine calls it; GL names keep the values of the GL headers.
local function constantValue(manifest, name)
    if string.find(name, "^GL_") or not manifest.constants[name] then
        return nil
    end
    return "tolua_constant(tolua_S,\"" .. name .. "\"," .. manifest.constants[name] .. ")"
end

-- An overload above the first falls back to the one below at its first failing check, and
-- only the first overload's error record reaches the script: checking the argument count
-- first changes no outcome and spares a call of another form its type checks.
local function countFirst(name, checks)
    local overload = string.match(name, "(%d%d)$") or string.match(name, "(%d%d)_local$")
    local others, countCheck = string.match(checks, "^(.-) ||\n(     !tolua_isnoobj%(tolua_S,%d+,&tolua_err%))$")
    if not overload or overload == "00" or not others then
        return nil
    end
    return "static int " .. name .. "(lua_State* tolua_S)\n{\n tolua_Error tolua_err;\n if (\n"
        .. countCheck .. " ||\n" .. others .. "\n )\n  goto tolua_lerror;"
end

local function mend(text, manifest)
    text = string.gsub(text, "tolua_constant%(tolua_S,\"([%w_]+)\",([%w_:]+)%)",
        function(name) return constantValue(manifest, name) end)
    text = string.gsub(text, "tolua_pushusertype%(tolua_S,%(void%*%)tolua_ret,\"([^\"]+)\"%);",
        function(typeName) return pushResult(manifest, typeName) end)
    -- An enumeration is read through int first; the integer conversion below serves it too.
    text = string.gsub(text, "%(%(([%w_: ]-)%) %(int%)%s+tolua_tonumber%(", "((%1)  tolua_tonumber(")
    text = string.gsub(text, "%(%(([%w_: ]-)%)%s+tolua_tonumber%(", numericConversion)
    -- Helpers that stand in for an engine operation live in a namespace; a script's self
    -- error names the operation alone.
    text = string.gsub(text, "invalid 'self' in function '[%w_]+::", "invalid 'self' in function '")
    text = string.gsub(text,
        "static int ([%w_]+)%(lua_State%* tolua_S%)\n{\n tolua_Error tolua_err;\n if %(\n(.-)\n %)\n  goto tolua_lerror;",
        countFirst)
    -- A method written outside its class keeps the engine's name in its self error.
    text = string.gsub(text, "invalid 'self' in function 'script_([%w_]+)'", "invalid 'self' in function '%1'")
    -- A structure parameter's default is written as the address of a cast copy, which C++
    -- refuses; the packages name a constant object there, whose own address serves.
    text = string.gsub(text, "%(void%*%)&%(const [%w_ ]+%)([%w_:]+)%)", "(void*)&%1)")
    text = string.gsub(text, "!tolua_isusertype%(tolua_S,(%d+),\"LUA_FUNCTION\",",
        "!toluafix_isfunction(tolua_S,%1,\"LUA_FUNCTION\",")
    text = string.gsub(text, "%*%(%(LUA_FUNCTION%*%)%s+tolua_tousertype%(tolua_S,(%d+),0%)%)",
        "(toluafix_ref_function(tolua_S,%1,0))")
    return text
end

local function unitOf(name, units)
    local hash = 0
    for i = 1, string.len(name) do
        hash = math.mod(hash * 31 + string.byte(name, i), 2147483647)
    end
    return math.mod(hash, units) + 1
end

-- A binding block runs from its comment to the end of its disable guard.
local function splitBlocks(body)
    local blocks = {}
    local position = 1
    while true do
        local first, last = string.find(body, "\n/%* [^\n]-%*/\n#ifndef TOLUA_DISABLE_.-#endif //#ifndef TOLUA_DISABLE\n", position)
        if not first then
            break
        end
        table.insert(blocks, string.sub(body, first, last))
        position = last + 1
    end
    return blocks
end

local function blockOwner(block)
    local class = string.match(block, "^\n/%* [^\n]- of class%s+([%w_:]+)")
    if class then
        return class
    end
    return string.match(block, "#ifndef TOLUA_DISABLE_([%w_]+)")
end

local function declarations(blocks)
    local lines = {}
    for _, block in ipairs(blocks) do
        table.insert(lines, "int " .. string.match(block, "#ifndef TOLUA_DISABLE_([%w_]+)") .. "(lua_State* tolua_S);\n")
    end
    table.sort(lines)
    return table.concat(lines)
end

local function typeRegistration(manifest)
    local lines = { "static void tolua_reg_types (lua_State* tolua_S)\n{\n" }
    for _, name in ipairs(manifest.types) do
        table.insert(lines, " tolua_usertype(tolua_S,\"" .. name .. "\");\n")
    end
    table.insert(lines, "}\n")
    return table.concat(lines)
end

-- Only the manifest's type names are registered, so a package class missing from it would
-- have no metatable: the registration unit then refuses to compile.
local function unlistedClasses(manifest)
    local listed = {}
    for _, name in ipairs(manifest.types) do
        listed[name] = true
    end
    local errors = {}
    for name in pairs(_global_classes) do
        if not listed[name] then
            table.insert(errors, "#error \"class " .. name .. " is not a type of the binding manifest\"\n")
        end
    end
    table.sort(errors)
    return table.concat(errors)
end

local function writeFile(path, text)
    local file = assert(io.open(path, "w"))
    file:write(text)
    file:close()
end

local original_write = write
local collected = {}

function pre_output_hook()
    write = function(...)
        for i = 1, arg.n do
            table.insert(collected, arg[i])
        end
    end
end

function post_output_hook()
    write = original_write
    local manifest = readManifest(assert(_extra_parameters.manifest, "no manifest given"))
    local units = assert(tonumber(_extra_parameters.units), "no unit count given")
    local text = mend(table.concat(collected), manifest)

    local preludeEnd = string.find(text, "\n/* function to release collected object via destructor */", 1, true)
        or string.find(text, "\n/* function to register type */", 1, true)
    local prelude = string.sub(text, 1, preludeEnd)
    local registerStart = string.find(text, "\n/* Open function */", 1, true)
    local blocks = splitBlocks(string.sub(text, 1, registerStart))
    local shared = prelude .. "namespace engine2d_lua_bindings {\n" .. declarations(blocks) .. "}\n"

    local unitText = {}
    for i = 1, units do
        unitText[i] = { shared, "namespace engine2d_lua_bindings {\n" }
    end
    for _, block in ipairs(blocks) do
        local unit = unitText[unitOf(blockOwner(block), units)]
        table.insert(unit, (string.gsub(block, "\nstatic int ", "\nint ", 1)))
    end
    local base = string.gsub(flags.o, "%.cpp$", "")
    for i = 1, units do
        table.insert(unitText[i], "}\n")
        writeFile(base .. "_" .. i .. ".cpp", table.concat(unitText[i]))
    end

    local registration = string.sub(text, preludeEnd + 1)
    registration = string.gsub(registration, "\n/%* [^\n]-%*/\n#ifndef TOLUA_DISABLE_.-#endif //#ifndef TOLUA_DISABLE\n", "")
    registration = string.gsub(registration, "static void tolua_reg_types %(lua_State%* tolua_S%)\n{\n.-\n}\n",
        function() return typeRegistration(manifest) end, 1)
    registration = string.gsub(registration, "(/%* Open function %*/)", "using namespace engine2d_lua_bindings;\n\n%1", 1)
    original_write(unlistedClasses(manifest) .. shared .. registration)
end
