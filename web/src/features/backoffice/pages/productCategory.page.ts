// 商品分类: the store's product categories as a tree.
import { categoryTreeList } from '../catalogue/categoryTree';
import { definePage } from '../page';

export const productCategoryList = categoryTreeList({
  key: 'productClassify',
  resource: { base: 'product/category', encoding: 'flat', paths: { list: 'product/category/lst' } },
  idKey: 'store_category_id',
  texts: {
    add: '添加商品分类',
    edit: '编辑商品分类',
    name: '分类名称',
    nameRequired: '分类名称不可为空',
    namePlaceholder: '请输入分类名称',
    pic: '分类图标',
    picHint: '点击图标选择图片（建议正方形）',
    parent: '上级分类',
    root: '顶级分类',
    empty: '暂无分类，点击右上角「添加商品分类」创建',
    deleteTitle: '删除该分类',
    deleteQuestion: (name) => `确定删除「${name}」吗？`,
  },
});

export const productCategoryPage = definePage({
  key: 'productClassify', label: '商品分类', routes: ['/product/classify'], titles: ['商品分类'], list: productCategoryList,
});
