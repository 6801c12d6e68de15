// Lets a layer library exist before its folders hold sources.
